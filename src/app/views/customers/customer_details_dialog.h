#pragma once

#include "app/navigation/dialog.h"
#include "app/tables/record_table_model.h"
#include "core/customers/customer_details.h"

#include <cstdint>

class QLabel;
class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;

// "Detalhes do Cliente": the customer's data on the left (two fifths) and, on the right (three
// fifths), "ÚLTIMOS ATENDIMENTOS NA UNIDADE" with the sales made for the customer ("Data",
// "Profissional", "Valor" and a magnifier that opens the sale's details). Read-only; "FECHAR"
// (or Escape) closes it.
//
// The document is asked for when the dialog opens; until it arrives the body shows the loading
// look, and a failed request shows why with "Tentar novamente" instead of empty values.
class CustomerDetailsDialog : public Dialog {
    Q_OBJECT
public:
    CustomerDetailsDialog(AppContext& context, std::int64_t customerId, QWidget* parent = nullptr);

    std::int64_t customerId() const { return customerId_; }
    const core::CustomerDetails& details() const { return details_; }
    LoadPanel* panel() const { return panel_; }
    QTableView* salesView() const { return sales_; }
    RecordTableModel<core::CustomerSaleRow>& salesModel() const { return *salesModel_; }
    QPushButton* closeButton() const { return close_; }
    // The value shown beside a label ("Nome Completo:", "CPF:", "E-mail", ...).
    QString valueText(const QString& label) const;
    // The magnifier of a sale row (nullptr past the end).
    QPushButton* saleButton(int row) const;

    void fetchCustomerDetails();
    // Fetches the sale of a row and opens its details.
    void openSale(int row);

private:
    void showDetails(const core::CustomerDetails& details);

    AppContext& context_;
    std::int64_t customerId_;
    core::CustomerDetails details_;
    RequestGate* detailsGate_;
    RequestGate* saleGate_;
    LoadPanel* panel_;
    QTableView* sales_;
    RecordTableModel<core::CustomerSaleRow>* salesModel_;
    QList<QPair<QString, QLabel*>> values_;
    QPushButton* close_;
};

} // namespace pdv::app
