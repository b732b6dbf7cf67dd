/*
 * Creates and updates appointments through the API, showing the success card or the error dialog
 * with any backend words. finisher counts each write in `running_`, emits changed, and returns the
 * one-shot function that the API answer, or a deferred refusal, calls to report the outcome.
 * Overlapping writes are allowed: two creates raise `running_` to 2, and each finish lowers it by
 * one.
 */
#include "app/controllers/appointments_controller.h"

#include "app/application/app_context.h"
#include "app/navigation/feedback.h"
#include "app/navigation/navigator.h"
#include "core/api/api_service.h"
#include "core/log.h"

#include <QPointer>
#include <QTimer>

namespace pdv::app {

namespace {

// An empty string means the backend gave no words of its own.
QString refusalText(const core::ApiError& error) {
    const auto words = core::serverMessage(error);
    return words ? QString::fromStdString(*words) : QString();
}

} // namespace

AppointmentController::AppointmentController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

// This must be called when a write starts: it raises the count and announces at once, and the
// returned function undoes that.
std::function<void(bool, const QString&)> AppointmentController::finisher(Done done) {
    ++running_;
    emit changed();
    QPointer<AppointmentController> self(this);
    QPointer<Navigator> navigator(&context_.navigator);
    return [self, navigator, done = std::move(done)](bool accepted, const QString& reason) {
        // On success, `done(true)` runs before the card appears. On failure, the dialog is shown
        // before `done(false)`.
        if (accepted) {
            if (done)
                done(true);
            if (navigator)
                showSuccess(*navigator, successText(), 2000);
        } else {
            if (navigator)
                showErrorDialog(*navigator, reason.isEmpty()
                                                ? failureText()
                                                : failureText() + QStringLiteral("\n\n") + reason);
            if (done)
                done(false);
        }
        // The count is lowered only while the controller still exists.
        if (self) {
            --self->running_;
            emit self->changed();
        }
    };
}

void AppointmentController::create(const Fields& fields, Done done) {
    // The finisher is made before sending, so changed is emitted as the request starts.
    auto finish = finisher(std::move(done));
    context_.api.postAppointment(
        fields.professionalId, fields.note, fields.customerId, fields.serviceId, fields.start,
        fields.end, [finish](core::ApiResult<bool> result) {
            if (!result)
                core::logLine("agenda", "appointment not created: " + result.error().describe());
            finish(result.has_value(), result ? QString() : refusalText(result.error()));
        });
}

void AppointmentController::updateAppointment(const QString& id, const Fields& fields,
                                              const std::string& status, Done done) {
    // The finisher is made before the id check, so a bad id also counts as running until its
    // deferred refusal arrives.
    auto finish = finisher(std::move(done));
    bool ok = false;
    const qlonglong appointmentId = id.toLongLong(&ok);
    if (!ok) {
        // Like every answer, the refusal comes after the call has returned.
        core::logLine("agenda", "appointment id is not a number: " + id.toStdString());
        // A zero-delay single shot runs the refusal on a later event-loop pass, with the navigator
        // as context. It reports an empty reason, so the plain failure text is shown.
        QTimer::singleShot(0, &context_.navigator, [finish] { finish(false, QString()); });
        return;
    }
    context_.api.updateAppointment(
        appointmentId, fields.professionalId, fields.note, fields.customerId, status,
        fields.serviceId, fields.start, fields.end, [finish, id](core::ApiResult<bool> result) {
            if (!result)
                core::logLine("agenda", "appointment " + id.toStdString() +
                                            " not changed: " + result.error().describe());
            finish(result.has_value(), result ? QString() : refusalText(result.error()));
        });
}

} // namespace pdv::app
