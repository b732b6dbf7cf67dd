#pragma once

#include "app/components/busy_dialog.h"

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pdv::app {

struct AppContext;
class CashierController;
class MoneyField;
class RequestGate;
class Spinner;

// "FECHAR CAIXA": closes the open register with a deposit and the closing value the position
// dialog read from the backend (`amount`). It asks which register is open when it opens;
// "Confirmar" waits for that answer. A deposit that is not a number is refused in the dialog and
// nothing is sent; an empty one is 0. While the close runs the dialog stays open and busy; on
// success the closing report is printed and the sales list follows; on a refusal the "Erro"
// dialog says why and what was typed stays.
class FecharCaixaModal : public BusyDialog {
    Q_OBJECT
public:
    FecharCaixaModal(AppContext& context, double amount, QWidget* parent = nullptr);
    ~FecharCaixaModal() override;

    double amount() const { return amount_; }
    QPlainTextEdit* notesField() const { return notes_; }
    MoneyField* depositField() const { return deposit_; }
    QPushButton* confirmButton() const { return confirm_; }
    QPushButton* closeButton() const { return close_; }
    // The open register's id once the check answered.
    std::optional<std::int64_t> checkedCashierId() const { return cashierId_; }
    bool isBusy() const;

    static inline const QString invalidDepositText =
        QStringLiteral("Depósito inválido: digite o valor em reais, por exemplo 50,00.");
    static inline const QString checkFailedText =
        QStringLiteral("Não foi possível consultar o caixa aberto.");

protected:
    void showEvent(QShowEvent* event) override;

private:
    void check();
    void confirm();
    void setBusy(bool busy);

    AppContext& context_;
    double amount_;
    std::shared_ptr<CashierController> controller_;
    RequestGate* checkGate_;
    RequestGate* closeGate_;
    std::optional<std::int64_t> cashierId_;
    QPlainTextEdit* notes_;
    MoneyField* deposit_;
    QLabel* checkState_;
    QPushButton* retry_;
    QPushButton* close_;
    QPushButton* confirm_;
    Spinner* spinner_;
};

} // namespace pdv::app
