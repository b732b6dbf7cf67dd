#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A material used by the professionals, with its stock.
struct Material {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::int64_t> available;
    std::optional<std::int64_t> minimumQuantity;

    static Material fromJson(const Json& json);
    bool operator==(const Material&) const = default;
};

std::vector<Material> materialsFromJsonArray(const Json& list);

} // namespace pdv::core
