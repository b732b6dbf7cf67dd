#pragma once

#include "app/components/busy_dialog.h"

#include <memory>

class QPushButton;

namespace pdv::app {

struct AppContext;
class CashierController;
class MoneyField;
class RequestGate;
class Spinner;

// "Abrir Caixa": the start amount of a new register. Shown by the sale screen when no register is
// open (`context.navigator.push(new OpenCashModal(context))`). Nothing behind it can be touched.
// "Abrir" (or Enter) opens the register with the amount and stays open, busy, until the backend
// answers: on success a fresh sale screen follows; on a refusal the "Erro" dialog says why and the
// amount stays as typed. "Cancelar" (or Escape) leads to the sales list with the register closed.
class OpenCashModal : public BusyDialog {
    Q_OBJECT
public:
    explicit OpenCashModal(AppContext& context, QWidget* parent = nullptr);
    ~OpenCashModal() override;

    MoneyField* amountField() const { return amount_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* cancelButton() const { return cancel_; }
    bool isBusy() const;

    static inline const QString requiredText = QStringLiteral("Este campo é obrigatório.");

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void confirm();
    void cancel();
    void setBusy(bool busy);

    AppContext& context_;
    std::shared_ptr<CashierController> controller_;
    RequestGate* gate_;
    MoneyField* amount_;
    QPushButton* cancel_;
    QPushButton* open_;
    Spinner* spinner_;
};

} // namespace pdv::app
