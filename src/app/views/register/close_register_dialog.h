#pragma once

#include "app/components/amount_dialog.h"

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;

namespace pdv::app {

struct AppContext;
class RegisterController;
class RequestGate;

// "FECHAR CAIXA": closes the open register with a deposit and the closing value the position
// dialog read from the backend (`amount`). It asks which register is open when it opens;
// "Confirmar" waits for that answer. A deposit that is not a number is refused in the dialog and
// nothing is sent; an empty one is 0. While the close runs the dialog stays open and busy; on
// success the closing report is printed and the sales list follows; on a refusal the "Erro"
// dialog says why and what was typed stays. Above the deposit it shows the cash expected in the
// drawer (`setExpectedCash`); the notes typed ("Observações") print on the closing report.
class CloseRegisterDialog : public AmountDialog {
    Q_OBJECT
public:
    CloseRegisterDialog(AppContext& context, double amount, QWidget* parent = nullptr);

    double amount() const { return amount_; }
    // The cash the drawer should hold, in cents; "-" when unknown.
    void setExpectedCash(std::optional<std::int64_t> cents);
    QLabel* expectedCashLabel() const { return expectedCash_; }
    QPlainTextEdit* notesField() const { return notes_; }
    MoneyField* depositField() const { return amountField(); }
    QPushButton* closeButton() const { return cancelButton(); }
    // The open register's id once the check answered.
    std::optional<std::int64_t> checkedCashierId() const { return cashierId_; }

    static inline const QString checkFailedText =
        QStringLiteral("Não foi possível consultar o caixa aberto.");

protected:
    void send(double deposit, Done done) override;
    void whenAccepted() override;
    bool isReady() const override;
    void busyChanged(bool busy) override;

private:
    void check();

    AppContext& context_;
    double amount_;
    std::shared_ptr<RegisterController> controller_;
    RequestGate* checkGate_;
    std::optional<std::int64_t> cashierId_;
    QPlainTextEdit* notes_;
    QLabel* expectedCash_;
    QLabel* checkState_;
    QPushButton* retry_;
};

} // namespace pdv::app
