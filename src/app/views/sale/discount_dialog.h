#pragma once

#include "app/navigation/dialog.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::app {

class AmountLineEdit;

// "Desconto": a money discount up to a maximum and, for an item discount, its reason. Serves the
// item discount of a cart row (reason shown, every callback acts on the row) and the payment
// dialog's general discount (reason hidden). "Aplicar" (or Enter in a field while it is enabled)
// calls, in this order, onDiscount with the amount, onApply with 0 and onReason with the reason
// (the current one when the field is hidden), then closes; "Fechar" or Escape closes without
// calling back. "Aplicar" is enabled while the amount is not above the maximum (in cents); while
// it is off, a line under the maximum says why.
class DiscountDialog : public Dialog {
    Q_OBJECT
public:
    DiscountDialog(std::function<void(double)> onDiscount, std::function<void(int)> onApply,
                   std::function<void(const QString&)> onReason, double currentDiscount,
                   double maxDiscount, const QString& discountReason, bool showReason,
                   QWidget* parent = nullptr);

    AmountLineEdit* amountField() const { return amount_; }
    // nullptr when the reason is not asked for.
    QLineEdit* reasonField() const { return reason_; }
    QLabel* maximumLabel() const { return maximum_; }
    // Why "Aplicar" is off; empty while it is on.
    QString limitMessage() const;
    QPushButton* applyButton() const { return apply_; }
    QPushButton* closeButton() const { return close_; }
    bool isValid() const { return valid_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateDiscountValidity();
    void applyDiscount();

    std::function<void(double)> onDiscount_;
    std::function<void(int)> onApply_;
    std::function<void(const QString&)> onReason_;
    double maxDiscount_;
    QString currentReason_;
    AmountLineEdit* amount_;
    QLineEdit* reason_ = nullptr;
    QLabel* maximum_;
    QLabel* limitMessage_;
    QPushButton* close_;
    QPushButton* apply_;
    bool valid_ = false;
};

} // namespace pdv::app
