#include "core/models/sale_per_professional.h"

#include "core/models/field_reader.h"
#include "core/models/list_helpers.h"

namespace pdv::core {

SalePerProfessional SalePerProfessional::fromJson(const Json& json) {
    FieldReader r(json, "SalePerProfessional");
    SalePerProfessional s;
    s.salesCount = r.intOrNull("sales_count");
    s.servicesTotal = r.realOrNull("services_total");
    s.productsTotal = r.realOrNull("products_total");
    s.productsServicesTotal = r.realOrNull("products_services_total");
    s.professionalName = r.textOrNull("professional_name");
    if (const Json* payments = r.listOfObjectsOrNull("payments")) {
        s.payments = r.copied("payments", *payments);
    }
    return s;
}

std::vector<SalePerProfessional> salesProfissionalFromJsonArray(const Json& list) {
    return recordsFromJsonArray<SalePerProfessional>(list, "SalePerProfessional");
}

} // namespace pdv::core
