#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// One row of the sales-per-professional report.
struct SalePerProfessional {
    std::optional<std::int64_t> salesCount;
    std::optional<double> servicesTotal;
    std::optional<double> productsTotal;
    std::optional<double> productsServicesTotal;
    std::optional<std::string> professionalName;
    // The list of objects as the backend sends it (totals per payment method).
    Json payments = Json::array();

    // Throws ConversionError on the first value of a type that is not accepted.
    static SalePerProfessional fromJson(const Json& json);

    bool operator==(const SalePerProfessional&) const = default;
};

std::vector<SalePerProfessional> salesPerProfessionalFromJsonArray(const Json& list);

} // namespace pdv::core
