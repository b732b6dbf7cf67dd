#pragma once

#include "app/tables/picker_dialog.h"
#include "app/views/customers/customer_search.h"
#include "core/models/customer.h"

#include <functional>

class QLabel;
class QPushButton;

namespace pdv::app {

struct AppContext;

// The customer picker of the sale screen and of the appointment form. A search field ("Pesquisar",
// focused; a request from three characters, latest answer wins), the customers found ("Nome",
// "CPF/CNPJ", "E-mail", "Telefone", and "Editar Cliente" on each row), and at the bottom right
// "Fechar", "Remover Cliente" (red) and "Novo Cliente" (green).
//
// Picking a row (double click, Enter on the row, or Enter in the field when one customer was
// found) calls `onSelected` once with that customer, its short name "" when it has none, and
// closes. "Remover Cliente" calls it with `counterSale()`: no id and the name "VENDA BALCÃO".
// "Fechar" and Escape close without a call. "Novo Cliente" and "Editar Cliente" open the customer
// form over the picker; after a save the current search runs again, so the list never offers an
// edited customer as it was before.
//
// Keys: F2 "Novo Cliente", F4 "Editar Cliente" (the selected row), F6 "Remover Cliente".
//
//     auto* picker = new CustomerPicker(context, guarded(this, [this](const core::Customer& c) {
//         handleSelectedCustomer(c.id, QString::fromStdString(c.shortName.value_or("")));
//     }));
//     context.navigator.push(picker);
class CustomerPicker : public RecordPicker<core::Customer> {
    Q_OBJECT
public:
    using OnSelected = std::function<void(const core::Customer&)>;

    CustomerPicker(AppContext& context, OnSelected onSelected, QWidget* parent = nullptr);

    // What "Remover Cliente" hands back: a counter sale.
    static core::Customer counterSale();

    CustomerSearch* search() const { return search_; }
    // The text shown in place of the list: the hint or "Nenhum resultado encontrado".
    QLabel* messageLabel() const { return message_; }
    QPushButton* removeButton() const { return remove_; }
    QPushButton* newButton() const { return new_; }
    // The "Editar Cliente" button of a row (nullptr past the end).
    QPushButton* editButton(int row) const;

    void openNewCustomer();
    void editCustomer(int row);
    void removeCustomer();

private:
    void refresh();
    void openForm(std::optional<core::Customer> customer);

    AppContext& context_;
    OnSelected onSelected_;
    CustomerSearch* search_;
    QLabel* message_;
    QPushButton* remove_;
    QPushButton* new_;
};

} // namespace pdv::app
