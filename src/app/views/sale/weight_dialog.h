#pragma once

#include "app/navigation/dialog.h"

#include <functional>

class QLabel;
class QPushButton;

namespace pdv::app {

class AmountLineEdit;

// The weight dialog: "Balança", one weight field ("KG") with the weight variant of the amount
// rule (a comma before the last three digits), starting with the initial weight (1 shows 1,0),
// whole text selected so the first digit replaces it. Enter or "CONFIRMAR" reads the text with ","
// as the point (,500 is 0.5), closes and calls back once with the weight in kilograms; an empty
// field, or one that reads as no weight at all (0,000), shows "Por favor, insira um valor" and
// keeps the dialog. "FECHAR" or Escape closes without calling back.
class WeightDialog : public Dialog {
    Q_OBJECT
public:
    WeightDialog(double initialWeight, std::function<void(double kilograms)> callback,
                 QWidget* parent = nullptr);

    AmountLineEdit* field() const { return field_; }
    QLabel* message() const { return message_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();

    std::function<void(double)> callback_;
    AmountLineEdit* field_;
    QLabel* message_;
    QPushButton* close_;
    QPushButton* confirm_;
};

} // namespace pdv::app
