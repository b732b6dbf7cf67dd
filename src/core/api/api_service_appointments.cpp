/*
 * Holds the appointment calls: list, create, update and history. Create and update share
 * appointmentBody, so both send the same keys nested under "appointment". Create always sends the
 * status "SCHEDULED", while update sends the status the caller gives. Reads go through
 * fetchRecords with a form D body and a lambda that picks the records out of the parsed element.
 */
#include "core/api/api_service.h"
#include "core/models/element_reader.h"
#include "core/text/date_text.h"

namespace pdv::core {

namespace {

// Builds {"appointment": {...}} with the start and end times written as ISO date-time text. For
// example, a call without a customer sends "customer_id": null.
Json appointmentBody(std::int64_t professionalId, std::string note,
                     std::optional<std::int64_t> customerId, std::string status,
                     std::int64_t serviceId, const DateTime& start, const DateTime& end) {
    Json appointment = Json::object();
    appointment["professional_id"] = professionalId;
    appointment["note"] = std::move(note);
    // A missing customer is sent as an explicit JSON null, not left out, so the key is always
    // present.
    appointment["customer_id"] = customerId ? Json(*customerId) : Json();
    appointment["status"] = std::move(status);
    appointment["service_id"] = serviceId;
    appointment["started_at"] = isoDateTimeText(start);
    appointment["ended_at"] = isoDateTimeText(end);
    Json body = Json::object();
    body["appointment"] = std::move(appointment);
    return body;
}

} // namespace

void ApiService::appointments(ApiCallback<AppointmentList> done) const {
    fetchRecords(
        {.target = "/appointments"}, BodyForm::D,
        [](const JsonElement& body) {
            // The list sits under a top-level "appointments" key, not under "content" as in the
            // cashier and catalogue calls.
            return readableAppointmentsFromElement(elementUnder(body, "appointments"));
        },
        std::move(done));
}

void ApiService::createAppointment(std::int64_t professionalId, std::string note,
                                   std::optional<std::int64_t> customerId, std::int64_t serviceId,
                                   const DateTime& start, const DateTime& end,
                                   ApiCallback<bool> done) const {
    confirm({.method = HttpMethod::Post,
             .target = "/appointments",
             .body = appointmentBody(professionalId, std::move(note), customerId, "SCHEDULED",
                                     serviceId, start, end)},
            std::move(done));
}

void ApiService::updateAppointment(std::int64_t id, std::int64_t professionalId, std::string note,
                                   std::optional<std::int64_t> customerId, std::string status,
                                   std::int64_t serviceId, const DateTime& start,
                                   const DateTime& end, ApiCallback<bool> done) const {
    // The id goes only into the path, not the body. For example, id 42 targets "/appointments/42".
    confirm({.method = HttpMethod::Put,
             .target = "/appointments/" + std::to_string(id),
             .body = appointmentBody(professionalId, std::move(note), customerId, std::move(status),
                                     serviceId, start, end)},
            std::move(done));
}

void ApiService::appointmentHistory(std::int64_t id,
                                    ApiCallback<std::vector<Appointment>> done) const {
    fetchRecords(
        {.target = "/appointments/" + std::to_string(id) + "/history"}, BodyForm::D,
        [](const JsonElement& body) {
            // The history body itself is read as the array of appointments, with no key to step
            // through.
            return recordsFromElementArray<Appointment>(body, "Appointment");
        },
        std::move(done));
}

} // namespace pdv::core
