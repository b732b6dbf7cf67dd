#pragma once

#include "app/navigation/dialog.h"
#include "app/tables/record_table_model.h"
#include "core/models/item.h"
#include "core/models/sale.h"
#include "core/register/sale_view.h"

#include <QList>
#include <QPair>
#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace pdv::app {

struct AppContext;
class RequestGate;

// "VENDA " + number: the details of one sale, shared by the whole program (the register's sales,
// the sales list, the entries list and the customer details open it):
//
//     context.navigator.push(new SaleDetailsDialog(context, sale));
//
// Left: customer, access key (when issued), salesman, date, and for a cancelled sale who
// cancelled it, when and why. Right: the items (a combo's list icon opens its composition) and the
// payments, each with a "TOTAL" row. Buttons: "FECHAR" (Escape), the fiscal button ("EMITIR NFE "
// or "IMPRIMIR NFE ", F9; only for a sale that is not cancelled and holds a product or a combo)
// and "IMPRIMIR RECIBO" (F6); each of the last two starts its work and closes the dialog.
class SaleDetailsDialog : public Dialog {
    Q_OBJECT
public:
    SaleDetailsDialog(AppContext& context, core::Sale sale, QWidget* parent = nullptr);
    // The first element of the list is shown (an empty list shows an empty sale).
    SaleDetailsDialog(AppContext& context, std::vector<core::Sale> sales,
                      QWidget* parent = nullptr);

    const core::Sale& sale() const { return sale_; }
    QString title() const;
    QString badgeText() const;
    QList<QPair<QString, QString>> summary() const { return summary_; }
    QTableView* itemsTable() const { return items_; }
    QTableView* paymentsTable() const { return payments_; }
    QPushButton* closeButton() const { return close_; }
    // nullptr when the sale offers no fiscal button.
    QPushButton* fiscalButton() const { return fiscal_; }
    QPushButton* receiptButton() const { return receipt_; }
    // The item catalogue fetched when the dialog opened (for a combo's composition).
    const std::vector<core::Item>& cardProducts() const { return cardProducts_; }
    bool catalogueLoaded() const { return catalogueLoaded_; }

    static constexpr int comboColumn = 1;

    // Opens the composition of the combo on an items row (as its list icon does).
    void openCombo(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fetchCatalogue();
    void runFiscal();
    void printReceipt();

    AppContext& context_;
    core::Sale sale_;
    RequestGate* gate_;
    std::vector<core::Item> cardProducts_;
    bool catalogueLoaded_ = false;
    QLabel* title_;
    QLabel* badge_;
    QList<QPair<QString, QString>> summary_;
    RecordTableModel<core::cashier::SaleItemRow>* itemsModel_;
    RecordTableModel<core::cashier::SalePaymentRow>* paymentsModel_;
    QTableView* items_;
    QTableView* payments_;
    QPushButton* close_;
    QPushButton* fiscal_ = nullptr;
    QPushButton* receipt_;
};

} // namespace pdv::app
