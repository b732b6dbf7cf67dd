#pragma once

#include "app/navigation/dialog.h"
#include "core/models/lookup_records.h"
#include "core/payment/payment_figures.h"
#include "core/sale/cart_row.h"

#include <QList>
#include <cstdint>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace pdv::app {

struct AppContext;
class AmountLineEdit;
class LoadPanel;
class RequestGate;
class Spinner;
enum class PostOutcome;

// "EFETUAR PAGAMENTO DO PEDIDO DE VENDA": where a sale is paid and finished. Opened by the sale
// screen's "Realizar Pagamento" once the payment gate lets it through:
//
//     context.navigator.push(new PaymentDialog(context, cart.rows(), professionalId, customerId,
//                                           cashierId));
//
// The figures are core::PaymentFigures; the method buttons come from paymentMethods (three a row;
// "Cartão de Crédito" opens the CardPaymentDialog); the general discount opens the discount dialog.
// "Finalizar venda" hands the sale to PaymentController::create and stays open, busy, until the
// backend answered: posted, it closes (the post-sale dialog follows); refused, every payment
// typed is kept; unknown, the controller's check of the register's sales opens over it.
// Keys: Alt+1 to Alt+9 press the method buttons in order, F4 the general discount, F10 finishes,
// Escape and "Cancelar" cancel (the cart stays as it was); with payments entered they first ask
// "Deseja descartar os pagamentos informados?". The amount field has the focus, its text selected.
class PaymentDialog : public Dialog {
    Q_OBJECT
public:
    PaymentDialog(AppContext& context, std::vector<core::CartRow> rows, std::int64_t professionalId,
                  std::optional<std::int64_t> customerId, std::int64_t cashierId,
                  QWidget* parent = nullptr);

    const core::PaymentFigures& figures() const { return figures_; }
    AmountLineEdit* amountField() const { return amount_; }
    QList<QPushButton*> methodButtons() const { return methodButtons_; }
    LoadPanel* methodPanel() const { return methodPanel_; }
    QPushButton* finishButton() const { return finish_; }
    QPushButton* cancelButton() const { return cancel_; }
    QToolButton* generalDiscountButton() const { return generalDiscount_; }
    // The delete buttons of the listed payments, in order.
    QList<QToolButton*> paymentDeleteButtons() const { return deleteButtons_; }
    // The scrolled list of the payments entered.
    QScrollArea* paymentsArea() const { return historyScroll_; }
    // The listed payments as shown: the title and the value of each line.
    QStringList paymentTexts() const;
    // The money text of a summary line ("SUBTOTAL", "TROCO", ...); empty when not shown.
    QString summaryValue(const QString& label) const;
    bool isPosting() const { return posting_; }

    // The general discount's dialog applied d (the dialog's discount callback).
    void applyGeneralDiscount(double discount);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fetchPaymentMethods();
    void buildPaymentMethodOptions();
    void buildPaymentsList();
    void buildSummary();
    void pressMethod(int index);
    // The amount field, the list and the buttons after a payment was added.
    void paymentAdded();
    void onSubmitted(const core::PaymentMethod& method, const QString& amountText,
                     const QString& parcels);
    void removePayment(int index);
    void openGeneralDiscount();
    void finish();
    // Closes the dialog, after a question when payments were entered.
    void cancelAsking();
    void posted(PostOutcome outcome);
    void refresh();
    void focusAmount();
    void setPosting(bool posting);

    AppContext& context_;
    std::vector<core::CartRow> rows_;
    std::int64_t professionalId_;
    std::optional<std::int64_t> customerId_;
    std::int64_t cashierId_;
    core::PaymentFigures figures_;
    std::vector<core::PaymentMethod> paymentMethods_;

    RequestGate* gate_;
    AmountLineEdit* amount_;
    LoadPanel* methodPanel_;
    QWidget* methodGrid_;
    QGridLayout* methodLayout_;
    QList<QPushButton*> methodButtons_;
    QWidget* historyList_;
    QScrollArea* historyScroll_ = nullptr;
    QVBoxLayout* historyLayout_;
    QList<QToolButton*> deleteButtons_;
    QGridLayout* summaryLayout_;
    QToolButton* generalDiscount_ = nullptr;
    QLabel* generalDiscountLabel_ = nullptr;
    QLabel* status_;
    QPushButton* cancel_;
    QPushButton* finish_;
    Spinner* spinner_;
    bool posting_ = false;
};

} // namespace pdv::app
