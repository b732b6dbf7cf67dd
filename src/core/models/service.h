#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A service of the catalogue; amount is its price.
struct Service {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> available;
    std::optional<std::int64_t> courtesyId;
    std::optional<std::string> name;
    std::optional<std::string> amount;
    std::optional<std::string> originId;
    std::optional<std::string> photoUrl;
    std::optional<std::string> cfop;
    std::optional<std::string> ncm;
    std::optional<std::string> csosnId;
    std::optional<std::string> pisId;
    std::optional<std::string> cofinsId;
    std::optional<std::string> measurementId;

    // Throws ConversionError on the first value of a type that is not accepted.
    static Service fromJson(const Json& json);

    bool operator==(const Service&) const = default;
};

std::vector<Service> servicesFromJsonArray(const Json& list);

} // namespace pdv::core
