/*
 * Describes the customer list's five columns for RecordTableModel, puts per-row widgets into the
 * last one, and sizes the header. The columns' order must match customerActionsColumn (4): that
 * index is where installRowButtons places widgets and where sizeCustomerColumns fixes the width.
 */
#include "app/views/customers/customer_table.h"

#include "app/components/row_buttons.h"
#include "core/text/tax_id.h"

#include <QHeaderView>
#include <QTableView>

namespace pdv::app {

namespace {

// An absent field shows as an empty string, never as a null QString.
QString customerText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(""));
}

} // namespace

std::vector<RecordColumn<core::Customer>> customerColumns() {
    using Column = RecordColumn<core::Customer>;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    std::vector<Column> columns;
    // Column order sets the indexes that sizeCustomerColumns uses: 0 name, 1 tax id, 2 e-mail, 3
    // phone, 4 actions.
    columns.push_back(Column{QStringLiteral("Nome"),
                             [](const core::Customer& c) { return customerText(c.shortName); },
                             left, nullptr});
    columns.push_back(Column{QStringLiteral("CPF/CNPJ"),
                             [](const core::Customer& c) {
                                 // A customer with no tax id passes "" to core::taxIdText rather
                                 // than skipping the call.
                                 return QString::fromStdString(
                                     core::taxIdText(c.federalTaxId.value_or("")));
                             },
                             left, nullptr});
    columns.push_back(Column{QStringLiteral("E-mail"),
                             [](const core::Customer& c) { return customerText(c.email); }, left,
                             nullptr});
    columns.push_back(Column{QStringLiteral("Telefone"),
                             [](const core::Customer& c) { return customerText(c.phone); }, left,
                             nullptr});
    // Untitled, with empty text in every row: the cell only carries the widget that
    // installRowButtons places over it.
    columns.push_back(
        Column{QString(), [](const core::Customer&) { return QString(); }, left, nullptr});
    return columns;
}

QString customerName(const core::Customer& customer) {
    return customerText(customer.shortName);
}

void installRowButtons(QTableView* view, std::function<QWidget*(int row)> make) {
    // The builder is wrapped so each widget it makes loses keyboard focus. A null result passes
    // through unchanged.
    new RowButtons(view, customerActionsColumn, [make = std::move(make)](int row) {
        QWidget* widget = make(row);
        if (widget)
            widget->setFocusPolicy(Qt::NoFocus);
        return widget;
    });
}

void sizeCustomerColumns(QTableView* view, int actionsWidth) {
    auto* header = view->horizontalHeader();
    // Without this the last section would stretch, and the actions column would not keep the fixed
    // width set below.
    header->setStretchLastSection(false);
    // Name and e-mail split the leftover width. Tax id and phone take only the width their text
    // needs.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(customerActionsColumn, QHeaderView::Fixed);
    header->resizeSection(customerActionsColumn, actionsWidth);
}

} // namespace pdv::app
