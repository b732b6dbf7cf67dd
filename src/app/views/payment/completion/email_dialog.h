#pragma once

#include "app/navigation/dialog.h"

#include <QStringList>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pdv::app {

struct AppContext;
class Spinner;

// "NFE VIA EMAIL": asks for the address the sale's fiscal document goes to. Three buttons append
// a common webmail suffix to what is typed. "CONFIRMAR" (or Enter in the field) checks that the
// field is not empty ("Por favor, insira um e-mail válido") and sends it through
// PaymentController::nfeEmail; the dialog stays open, busy, until the backend answers, closes when
// it was sent and keeps the address when it was not. "FECHAR" (or Escape) closes it.
class EmailDialog : public Dialog {
    Q_OBJECT
public:
    EmailDialog(AppContext& context, std::int64_t saleId, QWidget* parent = nullptr);

    // The suffixes of the three buttons, in order.
    static QStringList suffixes();

    QLineEdit* field() const { return field_; }
    QLabel* validation() const { return validation_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }
    QList<QPushButton*> suffixButtons() const { return suffixButtons_; }
    bool isBusy() const { return busy_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void confirm();
    void setBusy(bool busy);

    AppContext& context_;
    std::int64_t saleId_;
    QLineEdit* field_;
    QLabel* validation_;
    QPushButton* close_;
    QPushButton* confirm_;
    Spinner* spinner_;
    QList<QPushButton*> suffixButtons_;
    bool busy_ = false;
};

} // namespace pdv::app
