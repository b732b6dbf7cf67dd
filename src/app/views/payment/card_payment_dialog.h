#pragma once

#include "app/navigation/dialog.h"
#include "core/models/lookup_records.h"
#include "core/payment/card_payment.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace pdv::app {

struct AppContext;
class LoadPanel;
class RequestGate;

// "Parcelamento": the card payment of the payment dialog. The amount to pay, the instalments (1 to
// 12, with the arrows or the Up and Down keys), the card brands as their logos (fetched each time
// it opens; the chosen one at full opacity; no brand is ever hidden), and the NSU. "Confirmar" (or
// Enter) without a brand shows "Selecione uma bandeira válida!" and stays; with one it calls
// `onConfirm` once with the PaymentDetails and closes. "Cancelar" (or Escape) closes without
// calling back. A brand list that does not load shows why, with "Tentar novamente".
class CardPaymentDialog : public Dialog {
    Q_OBJECT
public:
    // `value` is the amount with a decimal point ("150.00"), as the payment dialog hands it.
    CardPaymentDialog(AppContext& context, QString value,
                      std::function<void(const core::PaymentDetails&)> onConfirm,
                      QWidget* parent = nullptr);

    int instalments() const { return count_; }
    QLabel* amountLabel() const { return amount_; }
    QLabel* instalmentValueLabel() const { return instalmentValue_; }
    QPushButton* upButton() const { return up_; }
    QPushButton* downButton() const { return down_; }
    // One button per brand, in display order (after the brands arrived).
    QList<QToolButton*> brandButtons() const { return brandButtons_; }
    const std::vector<core::CardBrand>& brands() const { return brands_; }
    std::optional<core::CardBrand> chosenBrand() const { return chosen_; }
    QLineEdit* nsuField() const { return nsu_; }
    LoadPanel* brandPanel() const { return panel_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* cancelButton() const { return cancel_; }

    void addInstallment();
    void removeInstallment();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fetchCardBrands();
    void showBrands(std::vector<core::CardBrand> fetched);
    void choose(int index);
    void paintBrands();
    void confirm();
    void refreshInstalments();

    AppContext& context_;
    QString value_;
    std::function<void(const core::PaymentDetails&)> onConfirm_;
    int count_ = core::firstInstalment;
    RequestGate* gate_;
    QLabel* amount_;
    QLabel* count_label_;
    QLabel* instalmentValue_;
    QPushButton* up_;
    QPushButton* down_;
    LoadPanel* panel_;
    QWidget* grid_;
    QGridLayout* gridLayout_;
    QLabel* noBrands_;
    QLineEdit* nsu_;
    QPushButton* cancel_;
    QPushButton* confirm_;
    std::vector<core::CardBrand> brands_;
    QList<QToolButton*> brandButtons_;
    std::vector<QPixmap> logos_;
    std::optional<core::CardBrand> chosen_;
    bool confirmed_ = false;
};

} // namespace pdv::app
