/*
 * Records a register entry the way CashierController runs its operations, but without a trip home
 * afterwards. It counts and notifies, then sends. On the answer it tells `done` first, shows the
 * card or the error dialog, and counts down.
 */
#include "app/controllers/entry_controller.h"

#include "app/application/app_context.h"
#include "app/controllers/cashier_controller.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>

namespace pdv::app {

EntriesController::EntriesController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void EntriesController::create(std::int64_t categoryId, const std::string& description,
                               double amount, Done done) {
    ++loading_;
    emit changed();
    QPointer<EntriesController> self(this);
    QPointer<Navigator> navigator(&context_.navigator);
    context_.api.postEntries(
        categoryId, description, amount,
        [self, navigator, done = std::move(done)](core::ApiResult<bool> result) {
            if (done)
                done(result.has_value());
            if (navigator) {
                if (result) {
                    showSuccess(*navigator, doneText, 2000);
                } else {
                    core::logLine("cashier", "entry failed: " + result.error().describe());
                    // The error text reuses the cashier's failureText, so the backend's message
                    // lands on a second line under `failedText`.
                    showErrorDialog(*navigator, failureText(failedText, result.error()));
                }
            }
            // Counting down is skipped only when the controller is gone; the outcome above needs
            // only the navigator.
            if (self) {
                --self->loading_;
                emit self->changed();
            }
        });
}

} // namespace pdv::app
