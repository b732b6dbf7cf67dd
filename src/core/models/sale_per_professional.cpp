/*
 * Builds one row of the sales-per-professional report from a backend JSON object through
 * ElementReader. fromJson and the array function both pass through the shared record templates
 * with the "SalePerProfessional" label. Every scalar field is optional, and the payments list is
 * kept as raw JSON.
 */
#include "core/models/sale_per_professional.h"

#include "core/models/element_reader.h"

namespace pdv::core {

template <> SalePerProfessional recordFromElement<SalePerProfessional>(const JsonElement& json) {
    ElementReader r(json, "SalePerProfessional");
    SalePerProfessional s;
    s.salesCount = r.intOrNull("sales_count");
    s.servicesTotal = r.realOrNull("services_total");
    s.productsTotal = r.realOrNull("products_total");
    s.productsServicesTotal = r.realOrNull("products_services_total");
    s.professionalName = r.textOrNull("professional_name");
    // The payments are copied only when the key holds a list of objects. Otherwise the field keeps
    // the empty array it starts with, so readers never see a null there.
    if (const auto payments = r.listOfObjectsOrNull("payments")) {
        s.payments = r.copied("payments", *payments);
    }
    return s;
}

SalePerProfessional SalePerProfessional::fromJson(const Json& json) {
    return recordFromJsonValue<SalePerProfessional>(json, "SalePerProfessional");
}

std::vector<SalePerProfessional> salesPerProfessionalFromJsonArray(const Json& list) {
    return recordsFromJsonValue<SalePerProfessional>(list, "SalePerProfessional");
}

} // namespace pdv::core
