/*
 * Converts backend appointments from the parsed JSON form into Appointment records through
 * ElementReader, which throws ConversionError on a field of a type it does not accept.
 * readableAppointmentsFromJsonArray first writes the `Json` value out and reads it back as a
 * JsonDocument, then converts it element by element. Elements that convert are kept in order; the
 * rest are recorded with their position, the reason and any integer id, so one bad entry does not
 * fail the whole list.
 */
#include "core/models/appointment.h"

#include "core/models/element_reader.h"

#include <cstdint>

namespace pdv::core {

template <> Appointment recordFromElement<Appointment>(const JsonElement& json) {
    ElementReader r(json, "Appointment");
    Appointment a;
    a.id = r.intOrNull("id");
    a.customerId = r.intOrNull("customer_id");
    a.professionalId = r.intOrNull("professional_id");
    a.serviceId = r.intOrNull("service_id");
    a.createdById = r.intOrNull("created_by_id");
    a.updatedById = r.intOrNull("updated_by_id");
    a.note = r.textOrNull("note");
    a.status = r.textOrNull("status");
    a.startedAt = r.textOrNull("started_at");
    a.endedAt = r.textOrNull("ended_at");
    a.deletedAt = r.textOrNull("deleted_at");
    a.customerFederalTaxId = r.textOrNull("customer_federal_tax_id");
    a.customerName = r.textOrNull("customer_name");
    a.customerPhone = r.textOrNull("customer_phone");
    a.customerEmail = r.textOrNull("customer_email");
    a.userName = r.textOrNull("user_name");
    a.changesToText = r.textOrNull("changes_to_text");
    // The only required field: a missing or null created_at throws, while every other field just
    // becomes empty.
    a.createdAt = r.requiredBackendTimestamp("created_at");
    return a;
}

Appointment Appointment::fromJson(const Json& json) {
    return recordFromJsonValue<Appointment>(json, "Appointment");
}

std::vector<Appointment> appointmentsFromJsonArray(const Json& list) {
    return recordsFromJsonValue<Appointment>(list, "Appointment");
}

AppointmentList readableAppointmentsFromElement(const JsonElement& list) {
    simdjson::dom::array elements;
    if (list.get(elements) != simdjson::SUCCESS)
        throw ConversionError("Appointment list: expected a list");
    AppointmentList out;
    // A non-list was refused above, so only a list reaches here; its size bounds the readable
    // entries.
    out.appointments.reserve(elements.size());
    std::size_t index = 0;
    for (const JsonElement element : elements) {
        try {
            out.appointments.push_back(recordFromElement<Appointment>(element));
        } catch (const ConversionError& error) {
            UnreadableAppointment bad{.index = index, .reason = error.what()};
            // An id that is missing, not an integer or past the int64 range leaves bad.id empty
            // rather than failing the list.
            std::int64_t id = 0;
            if (elementUnder(element, "id").get(id) == simdjson::SUCCESS)
                bad.id = id;
            out.unreadable.push_back(std::move(bad));
        }
        ++index;
    }
    return out;
}

AppointmentList readableAppointmentsFromJsonArray(const Json& list) {
    const JsonDocument document = documentOf(list, "Appointment list");
    return readableAppointmentsFromElement(document.root());
}

} // namespace pdv::core
