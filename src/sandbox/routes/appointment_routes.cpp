// Appointments of the unit, their changes and their history.
#include "sandbox/appointment_store.h"
#include "sandbox/request_fields.h"
#include "sandbox/routes/routes.h"
#include "sandbox/time_text.h"

namespace pdv::sandbox {

namespace {

using core::Json;

// Both times must be present text that parseIsoDateTime accepts; a failure names the offending
// key.
std::int64_t timeField(const Json& appointment, const std::string& key) {
    auto value = parseIsoDateTime(requiredText(appointment, key));
    if (!value)
        throw unprocessable("Data e hora inválidas em " + key);
    return *value;
}

// All fields come from the nested "appointment" object, and a missing or non-object one is refused
// before any field is read.
AppointmentInput inputFromBody(const Json& body, const std::string& defaultStatus) {
    const Json& appointment = requiredObject(body, "appointment");
    AppointmentInput input;
    input.professionalId = requiredInteger(appointment, "professional_id");
    input.note = optionalText(appointment, "note").value_or("");
    input.customerId = optionalInteger(appointment, "customer_id");
    // A customer_id of 0 or below means no customer, so 0 is treated the same as omitting the key.
    if (input.customerId && *input.customerId <= 0)
        input.customerId.reset();
    // An explicit status in the body wins over the caller's default.
    input.status = optionalText(appointment, "status").value_or(defaultStatus);
    input.serviceId = requiredInteger(appointment, "service_id");
    input.startMs = timeField(appointment, "started_at");
    input.endMs = timeField(appointment, "ended_at");
    return input;
}

void getAppointments(Call& call) {
    call.json(200, Json{{"appointments", appointmentsJson(call.db(), call.user().companyId)}});
}

// The input is validated against the caller's unit before insertion. The answer is built by
// reading the stored row back.
void postAppointment(Call& call) {
    AppointmentInput input = inputFromBody(call.body(), "SCHEDULED");
    validateAppointment(call.db(), call.user().companyId, input);
    std::int64_t id =
        insertAppointment(call.db(), call.user().companyId, input, call.user().userId, nowMs());
    call.json(200, Json{{"appointment", appointmentJson(call.db(), id)}});
}

// An id that exists but belongs to another unit gives the same not-found answer as an id that does
// not exist.
void requireOfUnit(Call& call, std::int64_t id) {
    auto row = call.db().prepare("SELECT 1 FROM appointments WHERE id = ? AND company_id = ?");
    row.bind(1, id).bind(2, call.user().companyId);
    if (!row.step())
        throw notFound("Agendamento não encontrado");
}

// The unit check runs before the body is parsed, so another unit's id is reported as not found
// even when the body is invalid.
void putAppointment(Call& call) {
    std::int64_t id = call.pathId();
    requireOfUnit(call, id);
    AppointmentInput input = inputFromBody(call.body(), "SCHEDULED");
    validateAppointment(call.db(), call.user().companyId, input);
    updateAppointment(call.db(), id, input, call.user().userId, nowMs());
    call.json(200, Json{{"appointment", appointmentJson(call.db(), id)}});
}

// The history is returned only after the appointment has been confirmed to belong to the caller's
// unit.
void history(Call& call) {
    std::int64_t id = call.pathId();
    requireOfUnit(call, id);
    call.json(200, historyJson(call.db(), id));
}

} // namespace

// The (\d+) group is capture 1, which is what pathId() reads by default.
void addAppointmentRoutes(Router& router) {
    router.get("/appointments", Access::Signed, getAppointments);
    router.post("/appointments", Access::Signed, postAppointment);
    router.put(R"(/appointments/(\d+))", Access::Signed, putAppointment);
    router.get(R"(/appointments/(\d+)/history)", Access::Signed, history);
}

} // namespace pdv::sandbox
