/*
 * Runs the three cash-register operations through one path. Each public method wraps its API call
 * in a sender that turns the ApiResult into an ok flag and an error pointer. `run` then counts the
 * call as loading and notifies; on the answer it tells `done`, shows the card or the error dialog,
 * schedules the return home and notifies again. QPointer guards let the answer arrive after the
 * controller or the navigator is gone.
 */
#include "app/controllers/cashier_controller.h"

#include "app/application/app_context.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>
#include <QTimer>

namespace pdv::app {

// Example: with words "A" and a backend message "B" the text is "A", a line break, then "B"; with
// no message it is just "A".
QString failureText(const QString& words, const core::ApiError& error) {
    if (const auto server = core::serverMessage(error))
        return words + QStringLiteral("\n") + QString::fromStdString(*server);
    return words;
}

CashierController::CashierController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void CashierController::create(double startAmount, Done done) {
    run(
        "open",
        [this, startAmount](auto answer) {
            // The error pointer points into `result`, which lives only for this call, so run's
            // callback must use it before returning, as it does; it is null exactly when the
            // backend accepted.
            context_.api.postNewCashier(startAmount, [answer](core::ApiResult<bool> result) {
                answer(result.has_value(), result ? nullptr : &result.error());
            });
        },
        openedText, openFailedText, core::ShellPosition::NovaVenda, std::move(done));
}

void CashierController::closeCashier(double deposit, double amount, Done done) {
    run(
        "close",
        [this, deposit, amount](auto answer) {
            context_.api.postCloseCashier(deposit, amount, [answer](core::ApiResult<bool> result) {
                answer(result.has_value(), result ? nullptr : &result.error());
            });
        },
        closedText, closeFailedText, core::ShellPosition::Vendas, std::move(done));
}

void CashierController::newStartAmount(std::int64_t cashierId, double startAmount, Done done) {
    run(
        "start amount",
        [this, cashierId, startAmount](auto answer) {
            context_.api.postNewStartAmount(
                cashierId, startAmount, [answer](core::ApiResult<bool> result) {
                    answer(result.has_value(), result ? nullptr : &result.error());
                });
        },
        startChangedText, startFailedText, core::ShellPosition::NovaVenda, std::move(done));
}

void CashierController::run(const char* what, Send send, QString success, QString failure,
                            core::ShellPosition after, Done done) {
    // A counter rather than a flag: two overlapping operations keep isLoading true until both have
    // answered.
    ++loading_;
    emit changed();
    QPointer<CashierController> self(this);
    QPointer<Navigator> navigator(&context_.navigator);
    send([self, navigator, what, success, failure, after,
          done = std::move(done)](bool ok, const core::ApiError* error) {
        // The form hears first: it closes on success, or keeps what was typed beneath the error.
        if (done)
            done(ok);
        if (navigator) {
            if (ok) {
                showSuccess(*navigator, success, 2000);
                // The timer belongs to the navigator: it runs even when the card was closed early.
                QTimer::singleShot(2000, navigator,
                                   [navigator, after] { navigator->open(Route::home(after)); });
            } else {
                // `what` names the operation in the log line, e.g. "cash register close failed:
                // ..."; `error` is non-null here because `ok` is false.
                core::logLine("cashier", std::string("cash register ") + what +
                                             " failed: " + error->describe());
                showErrorDialog(*navigator, failureText(failure, *error));
            }
        }
        // Without the controller only the count and the signal are skipped; the outcome was
        // already shown above through the navigator.
        if (self) {
            --self->loading_;
            emit self->changed();
        }
    });
}

} // namespace pdv::app
