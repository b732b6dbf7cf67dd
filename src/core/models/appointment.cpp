#include "core/models/appointment.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

#include <cstdint>

namespace pdv::core {

AppoitmentModel AppoitmentModel::fromJson(const Json& json) {
    FieldReader r(json, "AppoitmentModel");
    AppoitmentModel a;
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
    a.createdAt = r.requiredBackendTimestamp("created_at");
    return a;
}

std::vector<AppoitmentModel> appointementsFromJsonArray(const Json& list) {
    return recordsFromJsonArray<AppoitmentModel>(list, "AppoitmentModel");
}

AppointmentList readableAppointmentsFromJsonArray(const Json& list) {
    if (!list.is_array())
        throw ConversionError("AppoitmentModel list: expected a list");
    AppointmentList out;
    out.appointments.reserve(list.size());
    for (std::size_t index = 0; index < list.size(); ++index) {
        const Json& element = list[index];
        try {
            out.appointments.push_back(AppoitmentModel::fromJson(element));
        } catch (const ConversionError& error) {
            UnreadableAppointment bad{.index = index, .reason = error.what()};
            if (element.is_object()) {
                const auto id = element.find("id");
                const bool fits = id != element.end() && id->is_number_integer() &&
                                  (!id->is_number_unsigned() ||
                                   id->get<std::uint64_t>() <= std::uint64_t(INT64_MAX));
                if (fits)
                    bad.id = id->get<std::int64_t>();
            }
            out.unreadable.push_back(std::move(bad));
        }
    }
    return out;
}

} // namespace pdv::core
