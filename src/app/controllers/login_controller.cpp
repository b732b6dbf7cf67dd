/*
 * Signs the operator in. `submit` takes a ticket from the session-change gate shared with the
 * company switch and sends the credentials; on the answer, `signedIn` picks the next screen or
 * `failed` reports the refusal. The loading state lives in that gate, and its busy signal is
 * relayed as `changed`.
 */
#include "app/controllers/login_controller.h"

#include "app/application/app_context.h"
#include "app/async/request_gate.h"
#include "app/controllers/application_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

LoginController::LoginController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    // The gate is shared, so this also fires when a company switch starts or ends.
    connect(&context.sessionChange, &RequestGate::busyChanged, this, &LoginController::changed);
}

bool LoginController::isLoading() const {
    return context_.sessionChange.isBusy();
}

void LoginController::submit() {
    // No ticket means the gate is busy; the press is dropped rather than queued.
    const auto ticket = context_.sessionChange.tryBegin();
    if (!ticket)
        return; // this sign-in, or a company switch, is still running
    QPointer<LoginController> self(this);
    // The texts go as typed: no trimming, empty fields as empty texts.
    context_.api.signin(email.toStdString(), password.toStdString(),
                        context_.sessionChange.bind(*ticket, [self](core::ApiResult<bool> result) {
                            if (!self)
                                return; // the sign-in screen is gone
                            if (result) {
                                self->signedIn();
                            } else {
                                core::logLine("login",
                                              "sign-in failed: " + result.error().describe());
                                self->failed();
                            }
                        }));
}

void LoginController::goToForgetPassword() {
    context_.navigator.open(Route::forgetPassword(), History::ReplaceTop);
}

void LoginController::signedIn() {
    ApplicationController application(context_);
    // Example: two companies open the choice; one or none goes straight to the sale screen.
    if (application.getCompanies().size() > 1)
        emit companyChoiceNeeded();
    else
        context_.navigator.open(Route::home(core::ShellPosition::NewSale));
}

void LoginController::failed() {
    showMessageDialog(context_.navigator, QStringLiteral("Login inválido"),
                      QStringLiteral("Email e/ou senha inválido"), QStringLiteral("Fechar"));
    // After a refused sign-in the session is also signed out; the sign-out's own answer is
    // ignored.
    context_.api.signout([](core::ApiResult<bool>) {});
}

} // namespace pdv::app
