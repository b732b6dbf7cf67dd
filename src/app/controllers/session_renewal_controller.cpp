/*
 * Handles re-sign-in after a signed call is refused with 401. sessionEnded saves the operator and
 * unit ids and the caller's signOut callback, sets asking_ and emits signInAsked; further calls
 * are ignored while asking_ holds, and only signInClosed clears it. signIn sends the credentials
 * through the sessionChange gate. On success, signedIn gives the saved ids, the new session ids
 * and the company list to core::renewalStep. The step then keeps the shell, switches back to the
 * saved unit, asks for a unit choice or opens a fresh shell.
 */
#include "app/controllers/session_renewal_controller.h"

#include "app/application/app_context.h"
#include "app/async/guarded.h"
#include "app/async/request_gate.h"
#include "app/controllers/application_controller.h"
#include "app/controllers/controller_registry.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"
#include "core/session/company_selection.h"
#include "core/session/session_keys.h"
#include "core/session/session_renewal.h"
#include "core/session/session_store.h"

namespace pdv::app {

namespace keys = core::session_keys;

SessionRenewalController::SessionRenewalController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

// Looks up the registry's instance and creates one only when the registry has none, so every
// caller shares the same asking_ state.
std::shared_ptr<SessionRenewalController> SessionRenewalController::shared(AppContext& context) {
    return context.controllers.findOrPut<SessionRenewalController>(
        [&context] { return std::make_shared<SessionRenewalController>(context); });
}

// Only the first refusal while a dialog is asked for records ids and a callback; later ones would
// otherwise overwrite the saved ids and the callback.
void SessionRenewalController::sessionEnded(std::function<void()> signOut) {
    if (asking_)
        return;
    core::logLine("session", "a signed call was refused with 401: the session ended");
    // The ids are read before any new sign-in rewrites the session, so signedIn can compare the
    // old operator and unit with the new ones.
    operatorId_ = context_.session.readInt(keys::operatorId);
    companyId_ = context_.session.readInt(keys::companyId);
    signOut_ = signOut;
    asking_ = true;
    emit signInAsked();
}

void SessionRenewalController::signOut() {
    emit signInDismissed();
    leaveShell();
}

void SessionRenewalController::signInClosed() {
    asking_ = false;
}

// Does nothing when the session-change gate gives no ticket or no dialog is being asked for.
void SessionRenewalController::signIn(const QString& email, const QString& password) {
    const auto ticket = context_.sessionChange.tryBegin();
    if (!ticket || !asking_)
        return;
    emit signInBusy(true);
    context_.api.signin(
        email.toStdString(), password.toStdString(),
        context_.sessionChange.bind(*ticket, guarded(this, [this](core::ApiResult<bool> result) {
            emit signInBusy(false);
            if (!result) {
                core::logLine("session", "sign-in again failed: " + result.error().describe());
                // Every failure, network or refusal, shows the same invalid-credentials text under
                // the fields.
                emit signInRefused(QStringLiteral("Email e/ou senha inválido"));
                return;
            }
            signedIn();
        })));
}

// Chooses how the shell goes on by comparing the operator and unit saved by sessionEnded with
// those the sign-in wrote.
void SessionRenewalController::signedIn() {
    ApplicationController application(context_);
    const auto step =
        core::renewalStep(operatorId_, companyId_, context_.session.readInt(keys::operatorId),
                          context_.session.readInt(keys::companyId), application.getCompanies());
    core::logLine("session",
                  "signed in again: operator " +
                      std::to_string(context_.session.readInt(keys::operatorId).value_or(0)) +
                      ", step " + std::to_string(static_cast<int>(step)));
    switch (step) {
    case core::RenewalStep::KeepShell:
        return keepShell();
    case core::RenewalStep::SwitchBackFirst: {
        // The sign-in wrote the default unit: back to the one the shell shows.
        const std::int64_t unit = *companyId_;
        core::setCompanyId(context_.session, unit);
        emit signInBusy(true);
        context_.api.switchCompany(
            unit, guarded(this, [this](core::ApiResult<bool> result) {
                emit signInBusy(false);
                if (result)
                    return keepShell();
                core::logLine("session", "back to the unit failed: " + result.error().describe());
                // If the switch back fails, the old shell is not kept; a new shell opens on the
                // new-sale screen.
                context_.navigator.open(Route::home(core::ShellPosition::NewSale));
            }));
        return;
    }
    case core::RenewalStep::ChooseUnit:
        // As after any sign-in of an operator of several units: the choice of unit over the
        // sign-in screen, and the shell once a unit is chosen (a shell opened first would ask
        // about the register of a unit the operator may not want).
        leaveShell();
        emit unitChoiceAsked();
        return;
    case core::RenewalStep::FreshShell:
        context_.navigator.open(Route::home(core::ShellPosition::NewSale));
        return;
    }
}

// Uses the callback given to sessionEnded when there is one; otherwise it opens the sign-in route
// itself.
void SessionRenewalController::leaveShell() {
    if (signOut_)
        signOut_();
    else
        context_.navigator.open(Route::signIn());
}

// Logs the renewal and emits renewed, which closes the dialog as accepted.
void SessionRenewalController::keepShell() {
    core::logLine("session", "signed in again: the shell goes on as it was");
    emit renewed();
    context_.navigator.showMessage(QStringLiteral("Sessão renovada."), 2500);
}

} // namespace pdv::app
