/*
 * Builds a catalogue Service from a backend JSON object through ElementReader, and a list of them
 * from a JSON array. Both go through the shared record templates with the "Service" label. All
 * fields are optional, and only the identifiers and availability are read as integers.
 */
#include "core/models/service.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> Service recordFromElement<Service>(const JsonElement& json) {
    ElementReader r(json, "Service");
    Service s;
    s.id = r.intOrNull("id");
    s.available = r.intOrNull("available");
    s.courtesyId = r.intOrNull("courtesy_id");
    s.name = r.textOrNull("name");
    // The price is kept as text here and is not parsed into a number, so callers must convert it
    // themselves.
    s.amount = r.textOrNull("amount");
    s.originId = r.textOrNull("origin_id");
    s.photoUrl = r.textOrNull("photo_url");
    s.cfop = r.textOrNull("cfop");
    s.ncm = r.textOrNull("ncm");
    s.csosnId = r.textOrNull("csosn_id");
    s.pisId = r.textOrNull("pis_id");
    s.cofinsId = r.textOrNull("cofins_id");
    s.measurementId = r.textOrNull("measurement_id");
    return s;
}

Service Service::fromJson(const Json& json) {
    return recordFromJsonValue<Service>(json, "Service");
}

std::vector<Service> servicesFromJsonArray(const Json& list) {
    return recordsFromJsonValue<Service>(list, "Service");
}

} // namespace pdv::core
