#pragma once

#include "core/agenda/appointment_sale.h"
#include "core/models/cashier.h"
#include "core/models/item.h"
#include "core/models/product.h"
#include "core/sale/cart.h"
#include "core/sale/sale_journal.h"

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

namespace pdv::app {

struct AppContext;
class BarcodeReader;
class CartTableModel;
class CartTableView;
class KeyCapButton;
class PeopleCard;
class QuickItemsArea;
class RequestGate;
class SaleBottomBar;
class SaleInProgress;
enum class CartButton;

// `SalesPage`, the sale screen ("Nova Venda", shell position 0): the quick-item cards and the
// items table on the left, the people and totals card and "Realizar Pagamento" on the right, the
// bottom bar with the code control below. It is kept alive while the shell lives (a glance at
// another screen keeps the cart) and reads barcodes only while it is visible. When it is built it
// loads the catalogue and checks the cash register. Keys (while no dialog is open): F2 product
// search, F3 customer, F4 professional, F6 code dialog, F7 item discount, F8 cash position, F9 the
// combo's items, F10 "Realizar Pagamento"; arrows move the table's row, "+" and "-" change its
// quantity, Delete asks to remove it.
class SalesPage : public QWidget {
    Q_OBJECT
public:
    explicit SalesPage(AppContext& context, QWidget* parent = nullptr);
    ~SalesPage() override;

    CartTableModel* cartModel() const { return cart_; }
    CartTableView* table() const { return table_; }
    QuickItemsArea* quickItems() const { return quickItems_; }
    PeopleCard* people() const { return people_; }
    SaleBottomBar* bottomBar() const { return bottomBar_; }
    KeyCapButton* paymentButton() const { return payment_; }
    BarcodeReader* reader() const { return reader_; }
    // The journal, the paid cart's lock and the start's offers.
    SaleInProgress* saleInProgress() const { return inProgress_; }

    const std::vector<core::Item>& cardProducts() const { return cardProducts_; }
    const std::vector<core::CheckCashier>& cashierCheck() const { return cashierCheck_; }
    const std::vector<core::Product>& barcodeProducts() const { return barcodeProducts_; }
    std::optional<qint64> operatorId() const { return operatorId_; }
    std::optional<qint64> professionalId() const { return professionalId_; }
    std::optional<qint64> customerId() const { return customerId_; }
    std::optional<QString> customerName() const { return customerName_; }

    // The cart's operations (rows change only through these).
    void addToCart(const core::CartItem& item);
    // A code from the scanner or the code dialog: a code that is not a whole number (or an empty
    // one) gives "Código de barras inválido, tente novamente!" without a request; otherwise it is
    // shown for 5 seconds and looked up, and its product added (weighed: after its weight).
    void fetchProductByBarcode(const QString& code);
    void handleSelectedProfessional(qint64 id, const QString& name, const QString& photo);
    void handleSelectedCustomer(std::optional<qint64> id, const QString& name);
    void checkRegister();
    void fetchCatalogue();

    // What the controls do.
    void tapQuickItem(int index);
    void openProductSearch();
    void openProfessionalPicker();
    void openCustomerPicker();
    void openCodeDialog();
    void openCashPosition();
    // "Realizar Pagamento": the payment gate.
    void openPayment();
    void rowButton(int row, CartButton button);

    // The cart and its people as the journal keeps them, and back (rows replayed in order,
    // with their discounts and reasons).
    core::CartInProgress cartInProgress() const;
    void restoreCart(const core::CartInProgress& cart);
    // A sale started from an appointment: once the screen's start is settled and the catalogue
    // and the register check have answered, its customer and professional are chosen and its
    // services put in the cart; what could not be filled (and a closed register) is said in one
    // warning. Does nothing otherwise.
    void fillFromAppointment();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool handleScreenKey(QKeyEvent* event);
    bool ownsFocus(const QWidget* focus) const;
    // "+" or "−" on a weighed row: the weight dialog with its weight.
    void reweigh(int row);
    void askToRemove(int row);
    void openDiscount(int row);
    void openComboDetail(int row);
    void addBarcodeProduct(const core::Product& product);
    void refreshTotals();
    void focusTable();
    void openCashRegisterDialog();

    AppContext& context_;
    CartTableModel* cart_;
    QuickItemsArea* quickItems_;
    CartTableView* table_;
    PeopleCard* people_;
    KeyCapButton* payment_;
    SaleBottomBar* bottomBar_;
    BarcodeReader* reader_ = nullptr;
    RequestGate* catalogueGate_;
    RequestGate* cashierGate_;
    SaleInProgress* inProgress_ = nullptr;

    std::vector<core::Item> cardProducts_;
    std::vector<core::CheckCashier> cashierCheck_;
    std::vector<core::Product> barcodeProducts_;
    std::optional<QString> operatorName_;
    std::optional<qint64> operatorId_;
    QString operatorPhoto_;
    std::optional<qint64> professionalId_;
    std::optional<QString> professionalName_;
    QString professionalPhoto_;
    std::optional<qint64> customerId_;
    std::optional<QString> customerName_;
    bool openCashShown_ = false;
    std::optional<core::AppointmentSale> fromAppointment_;
    bool catalogueAnswered_ = false;
    bool catalogueLoaded_ = false;
    bool cashierAnswered_ = false;
};

} // namespace pdv::app
