#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A product of the catalogue, with its stock quantity in available.
struct Product {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> originId;
    std::optional<double> available;
    std::optional<bool> captureWeightOnScale;
    std::optional<std::string> name;
    std::optional<std::string> price;
    std::optional<std::string> photo;
    std::optional<std::string> cfop;
    std::optional<std::string> ncmId;
    std::optional<std::string> csosnId;
    std::optional<std::string> pisId;
    std::optional<std::string> cofinsId;
    std::optional<std::string> unitId;

    // Throws ConversionError on the first value of a type that is not accepted.
    static Product fromJson(const Json& json);

    bool operator==(const Product&) const = default;
};

std::vector<Product> productsFromJsonArray(const Json& list);

} // namespace pdv::core
