/*
 * Agenda access for the calendar: four reads passed straight to the API, and two writes run
 * through the inherited `operation_`, which shows the success or failure text. The writes wrap the
 * caller's `done` in announcing, so an accepted write emits written before `done` hears the
 * result. One instance is shared through the controller registry via shared().
 */
#include "app/controllers/agenda_controller.h"

#include "app/application/app_context.h"
#include "app/async/operation.h"
#include "app/controllers/controller_registry.h"

#include <QPointer>

namespace pdv::app {

AgendaController::AgendaController(AppContext& context, QObject* parent)
    : OperationController(context.navigator, "agenda", parent), context_(context) {}

// The factory lambda supplies a new controller when the registry has none of this type.
std::shared_ptr<AgendaController> AgendaController::shared(AppContext& context) {
    return context.controllers.findOrPut<AgendaController>(
        [&context] { return std::make_shared<AgendaController>(context); });
}

// The reads give no feedback and do not touch the operation; `done` gets the raw API result.
void AgendaController::appointments(core::ApiCallback<core::AppointmentList> done) const {
    context_.api.appointments(std::move(done));
}

void AgendaController::professionals(
    core::ApiCallback<std::vector<core::Professional>> done) const {
    context_.api.professionals(std::move(done));
}

void AgendaController::services(core::ApiCallback<std::vector<core::Service>> done) const {
    context_.api.services(std::move(done));
}

void AgendaController::history(std::int64_t appointmentId,
                               core::ApiCallback<std::vector<core::Appointment>> done) const {
    context_.api.appointmentHistory(appointmentId, std::move(done));
}

void AgendaController::create(const Fields& fields, Done done) {
    // `fields` is copied into the starter lambda, so the caller's struct need not outlive the
    // call.
    operation_->run<bool>(
        "appointment create", {successText(), failureText()},
        [this, fields](auto answer) {
            context_.api.createAppointment(fields.professionalId, fields.note, fields.customerId,
                                           fields.serviceId, fields.start, fields.end,
                                           std::move(answer));
        },
        announcing(std::move(done)));
}

void AgendaController::updateAppointment(const QString& id, const Fields& fields,
                                         const std::string& status, Done done) {
    // The label names the appointment, for example "appointment 42 change".
    const std::string what = "appointment " + id.toStdString() + " change";
    bool ok = false;
    // The id text must parse as a whole number. For example, "42" gives 42, while "abc" or an
    // empty text sets ok to false.
    const qlonglong appointmentId = id.toLongLong(&ok);
    if (!ok) {
        // A bad id never reaches the API, and refuseLater reports the refusal through `done` with
        // the same texts as a real failure.
        operation_->refuseLater(what, {successText(), failureText()}, "the id is not a number",
                                std::move(done));
        return;
    }
    operation_->run<bool>(
        what, {successText(), failureText()},
        [this, appointmentId, fields, status](auto answer) {
            context_.api.updateAppointment(appointmentId, fields.professionalId, fields.note,
                                           fields.customerId, status, fields.serviceId,
                                           fields.start, fields.end, std::move(answer));
        },
        announcing(std::move(done)));
}

AgendaController::Done AgendaController::announcing(Done done) {
    // The weak pointer lets the callback outlive the controller. written is emitted only while the
    // controller exists, but `done` is still called.
    return [self = QPointer<AgendaController>(this), done = std::move(done)](bool accepted) {
        // Only an accepted write announces written; a refused one goes straight to `done(false)`.
        if (accepted && self)
            emit self->written();
        if (done)
            done(accepted);
    };
}

} // namespace pdv::app
