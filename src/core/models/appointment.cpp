#include "core/models/appointment.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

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

} // namespace pdv::core
