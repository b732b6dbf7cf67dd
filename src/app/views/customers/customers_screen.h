#pragma once

#include "app/tables/record_table_model.h"
#include "core/models/customer.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class CustomerSearch;
class LoadPanel;

// The customers screen, menu position 2 "Clientes": "CLIENTES", the search box ("Pesquisar") and
// "Novo Cliente" above the customers found.
//
// Every change of two characters or more asks the backend, exactly as typed; only the answer to
// the latest text fills the list. Nothing typed shows how to search; text with no customer in the
// last answer shows "Nenhum resultado encontrado"; a failed search shows why with "Tentar
// novamente" instead of the list. Each row offers the details (`CustomerDetailsDialog`: Enter, a
// double click or the magnifier) and "Editar Cliente" (`CustomerFormDialog`). After a save the
// search runs again.
//
// Keys: F2 "Novo Cliente", F4 "Editar Cliente" (the selected row), Enter the details, Down from
// the search box into the list.
class CustomersScreen : public QWidget {
    Q_OBJECT
public:
    explicit CustomersScreen(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return search_; }
    QPushButton* newButton() const { return new_; }
    QTableView* view() const { return view_; }
    LoadPanel* panel() const { return panel_; }
    QLabel* messageLabel() const { return message_; }
    CustomerSearch* search() const { return searcher_; }
    RecordTableModel<core::Customer>& model() const { return *model_; }
    // The row's buttons (nullptr past the end).
    QPushButton* detailsButton(int row) const;
    QPushButton* editButton(int row) const;

    void openNewCustomer();
    void editCustomer(int row);
    void openDetails(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void openForm(std::optional<core::Customer> customer);
    int currentRow() const;

    AppContext& context_;
    CustomerSearch* searcher_;
    RecordTableModel<core::Customer>* model_;
    QLineEdit* search_;
    QPushButton* new_;
    QTableView* view_;
    LoadPanel* panel_;
    QLabel* message_;
};

} // namespace pdv::app
