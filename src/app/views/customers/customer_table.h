#pragma once

#include "app/tables/record_table_model.h"
#include "core/models/customer.h"

#include <QString>
#include <functional>
#include <vector>

class QTableView;
class QWidget;

namespace pdv::app {

// The columns of a list of customers: "Nome", "CPF/CNPJ" (as stored), "E-mail", "Telefone" and a
// last column, untitled, for the row's buttons.
std::vector<RecordColumn<core::Customer>> customerColumns();
inline constexpr int customerActionsColumn = 4;

// The name a customer is chosen by: its short name, or "" when it has none.
QString customerName(const core::Customer& customer);

// Puts the widget `make(row)` gives in the actions column of the rows shown (the kit's
// `RowButtons`: made again whenever the rows change, so a button always acts on its own row). The
// buttons take no keyboard focus: the screen's keys reach the same actions.
void installRowButtons(QTableView* view, std::function<QWidget*(int row)> make);

// Sizes the customer columns for the view's width: name and e-mail share what is left.
void sizeCustomerColumns(QTableView* view, int actionsWidth);

} // namespace pdv::app
