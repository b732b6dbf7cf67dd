/*
 * Wires a SessionRenewalController's requests to dialogs. Each signInAsked builds a fresh
 * SessionExpiredDialog, connects its requests to the controller and the controller's answers back
 * to it, and pushes it onto the navigator. unitChoiceAsked pushes a company selection with the
 * companies read at that moment. Both connections use the controller as their context object, so
 * they end with it.
 */
#include "app/views/shell/session_renewal_dialogs.h"

#include "app/application/app_context.h"
#include "app/controllers/application_controller.h"
#include "app/controllers/session_renewal_controller.h"
#include "app/navigation/navigator.h"
#include "app/views/shell/company_selection_dialog.h"
#include "app/views/shell/session_expired_dialog.h"

namespace pdv::app {

void showSessionRenewalWith(AppContext& context, SessionRenewalController& controller) {
    // The lambda captures the controller as a pointer so it can connect each new dialog to it.
    QObject::connect(&controller, &SessionRenewalController::signInAsked, &controller,
                     [&context, controller = &controller] {
                         // Created without a parent and handed to the navigator's push.
                         auto* dialog = new SessionExpiredDialog;
                         QObject::connect(dialog, &SessionExpiredDialog::signInRequested,
                                          controller, &SessionRenewalController::signIn);
                         QObject::connect(dialog, &SessionExpiredDialog::signOutRequested,
                                          controller, &SessionRenewalController::signOut);
                         // Closed by its buttons, or dropped with the shell's dialogs.
                         QObject::connect(dialog, &Dialog::finished, controller,
                                          &SessionRenewalController::signInClosed);
                         // signInClosed may arrive for both finished and destroyed of the same
                         // dialog, so its handler must tolerate repeats.
                         QObject::connect(dialog, &QObject::destroyed, controller,
                                          &SessionRenewalController::signInClosed);
                         // These connections have the dialog as receiver, so they disappear with
                         // it; the next dialog gets its own set.
                         QObject::connect(controller, &SessionRenewalController::signInBusy, dialog,
                                          &SessionExpiredDialog::setBusy);
                         QObject::connect(controller, &SessionRenewalController::signInRefused,
                                          dialog, &SessionExpiredDialog::showFailure);
                         // Renewal accepts the dialog and a dismissal rejects it; both are results
                         // the controller decides, never the operator's click beside it.
                         QObject::connect(controller, &SessionRenewalController::renewed, dialog,
                                          &Dialog::accept);
                         QObject::connect(controller, &SessionRenewalController::signInDismissed,
                                          dialog, &Dialog::reject);
                         context.navigator.push(dialog);
                     });
    QObject::connect(
        &controller, &SessionRenewalController::unitChoiceAsked, &controller, [&context] {
            // The companies are fetched each time a unit choice is asked for.
            context.navigator.push(
                new CompanySelectionDialog(context, ApplicationController(context).getCompanies()));
        });
}

} // namespace pdv::app
