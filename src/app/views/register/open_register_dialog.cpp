/*
 * Opens a register with the typed start amount through the shared register controller. Cancelling
 * leads to the sales home page instead of only closing the dialog.
 */
#include "app/views/register/open_register_dialog.h"

#include "app/application/app_context.h"
#include "app/controllers/register_controller.h"
#include "app/navigation/navigator.h"

namespace pdv::app {

OpenRegisterDialog::OpenRegisterDialog(AppContext& context, QWidget* parent)
    : AmountDialog({.title = QStringLiteral("Abrir Caixa"),
                    .label = QStringLiteral("Valor em dinheiro"),
                    .initial = QStringLiteral("0,00"),
                    .cancelText = QStringLiteral("Cancelar"),
                    .confirmText = QStringLiteral("Abrir"),
                    .emptyText = requiredText},
                   parent),
      context_(context), controller_(RegisterController::shared(context)) {
    // The layer behind ignores clicks: the register must be opened or the operator sent on.
    setDismissible(false);
}

void OpenRegisterDialog::send(double amount, Done done) {
    controller_->openRegister(amount, std::move(done));
}

void OpenRegisterDialog::cancel() {
    // Ignored while the open request runs, so the operator cannot navigate away with an open
    // request pending.
    if (!isBusy())
        context_.navigator.open(Route::home(core::ShellPosition::Sales));
}

} // namespace pdv::app
