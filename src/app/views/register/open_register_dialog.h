#pragma once

#include "app/components/amount_dialog.h"

#include <memory>

namespace pdv::app {

struct AppContext;
class RegisterController;

// "Abrir Caixa": the start amount of a new register. Shown by the sale screen when no register is
// open (`context.navigator.push(new OpenRegisterDialog(context))`). Nothing behind it can be
// touched. The field starts at "0,00", selected. "Abrir" (or Enter) opens the register with the
// amount and stays open, busy, until the backend answers: on success a fresh sale screen follows;
// on a refusal the "Erro" dialog says why and the amount stays as typed. "Cancelar" (or Escape)
// leads to the sales list with the register closed: a sale cannot be rung up without a register.
class OpenRegisterDialog : public AmountDialog {
    Q_OBJECT
public:
    explicit OpenRegisterDialog(AppContext& context, QWidget* parent = nullptr);

    QPushButton* openButton() const { return confirmButton(); }

    static inline const QString requiredText = QStringLiteral("Este campo é obrigatório.");

protected:
    void send(double amount, Done done) override;
    void cancel() override;

private:
    AppContext& context_;
    std::shared_ptr<RegisterController> controller_;
};

} // namespace pdv::app
