/*
 * Sends a password change and shows one of two message dialogs. The loading flag blocks a second
 * submit until the answer comes; `finished` then reports the outcome to whoever still listens.
 */
#include "app/controllers/change_password_controller.h"

#include "app/application/app_context.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

ChangePasswordController::ChangePasswordController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void ChangePasswordController::submit(const QString& currentPassword, const QString& newPassword) {
    if (loading_)
        return; // one change at a time
    loading_ = true;
    emit changed();
    QPointer<ChangePasswordController> self(this);
    QPointer<Navigator> navigator(&context_.navigator);
    // Both passwords go as typed, converted to standard strings; nothing is checked here.
    context_.api.changePassword(
        currentPassword.toStdString(), newPassword.toStdString(),
        [self, navigator](core::ApiResult<bool> result) {
            // The dialog needs only the navigator, so it shows even when this controller was
            // destroyed meanwhile.
            if (navigator) {
                if (result) {
                    showMessageDialog(*navigator, QStringLiteral("Senha Alterada"),
                                      QStringLiteral("Você alterou sua senha com sucesso!"),
                                      QStringLiteral("Ok"));
                } else {
                    core::logLine("password",
                                  "password change failed: " + result.error().describe());
                    showMessageDialog(
                        *navigator, QStringLiteral("Nova senha inválida"),
                        QStringLiteral("Erro ao trocar de senha. Tente novamente ou consulte os "
                                       "requisitos para uma nova senha."),
                        QStringLiteral("Fechar"));
                }
            }
            // Reset and signal after the dialog opened, so a listener of `finished` sees the
            // message already up; without the controller, `finished` never fires.
            if (self) {
                self->loading_ = false;
                emit self->changed();
                emit self->finished(result.has_value());
            }
        });
}

} // namespace pdv::app
