/*
 * Handles password recovery: `submit` checks the e-mail, sends it, and answers with a message
 * dialog. Only after the success dialog closes does `goToLogin` swap the screen back to sign-in.
 * `setLoading` emits `changed` only on a real change, and the loading flag blocks a repeated
 * submit.
 */
#include "app/controllers/forget_password_controller.h"

#include "app/application/app_context.h"
#include "app/navigation/feedback.h"
#include "app/navigation/message_dialog.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

ForgetPasswordController::ForgetPasswordController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void ForgetPasswordController::submit() {
    if (loading_)
        return;
    // The backend has nothing to look up without an address.
    if (email.trimmed().isEmpty()) {
        // Only the trimmed text is checked; a blank entry such as "   " gets the warning, and
        // loading stays off.
        showWarning(context_.navigator, QStringLiteral("Informe o seu e-mail."));
        return;
    }
    setLoading(true);
    QPointer<ForgetPasswordController> self(this);
    // The address itself goes as typed, untrimmed.
    context_.api.requestPasswordReset(email.toStdString(), [self](core::ApiResult<bool> result) {
        // Unlike the other controllers, nothing is shown when the controller is gone, since the
        // navigator is reached through it.
        if (!self)
            return; // the recovery screen is gone
        auto& navigator = self->context_.navigator;
        if (result) {
            // Nothing is left to do here: once the operator has read it, the sign-in comes back.
            auto* sent = showMessageDialog(navigator, QStringLiteral("Email enviado"),
                                           QStringLiteral("Você receberá no seu email as "
                                                          "instruções para gerar uma nova senha"),
                                           QStringLiteral("Ok"));
            // The controller is the connection's context, so the return to sign-in is dropped if
            // the controller is destroyed before the dialog closes.
            connect(sent, &Dialog::finished, self.data(), [self] {
                if (self)
                    self->goToLogin();
            });
        } else {
            core::logLine("login", "password recovery failed: " + result.error().describe());
            showMessageDialog(navigator, QStringLiteral("Email inválido"),
                              QStringLiteral("Email não encontrado na nossa base de dados"),
                              QStringLiteral("Fechar"));
        }
        self->setLoading(false);
    });
}

void ForgetPasswordController::goToLogin() {
    context_.navigator.open(Route::signIn(), History::ReplaceTop);
}

void ForgetPasswordController::setLoading(bool loading) {
    if (loading_ == loading)
        return;
    loading_ = loading;
    emit changed();
}

} // namespace pdv::app
