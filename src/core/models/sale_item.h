#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A component of a combo line, as the backend sends it inside the line's "items".
struct ComboComponent {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> itemId;
    std::optional<std::int64_t> usedPoints;
    std::optional<std::int64_t> parentId;
    std::optional<std::int64_t> csosnId;
    std::optional<std::string> itemType;
    std::optional<std::string> itemName;
    std::optional<std::string> discountReason;
    std::string measurementId = "UNID";
    std::optional<std::string> pisCstId;
    std::optional<std::string> cofinsCstId;
    std::optional<std::string> ncmId;
    std::optional<std::string> cfopId;
    std::optional<std::string> originId;
    double price = 0;
    double discount = 0;
    double qty = 0;
    double subtotal = 0;

    // Throws ConversionError on a value of a type that is not accepted or a missing "qty".
    static ComboComponent fromJson(const Json& json);

    bool operator==(const ComboComponent&) const = default;
};

// One line of a sale; a combo line carries its components in items.
struct SaleItem {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> itemId;
    std::optional<std::int64_t> usedPoints;
    std::optional<std::int64_t> parentId;
    std::optional<std::int64_t> originId;
    std::optional<std::string> itemType; // "Product", "Service" or "Combo"
    std::optional<std::string> itemName;
    std::optional<std::string> discountReason;
    std::string measurementId = "UNID";
    std::optional<std::string> csosnId;
    std::optional<std::string> pisId;
    std::optional<std::string> cofinsId;
    std::optional<std::string> ncmId;
    std::optional<std::string> cfop;
    double price = 0;
    double discount = 0;
    double qty = 0;
    double subtotal = 0;
    std::vector<ComboComponent> items;

    // Throws ConversionError on a value of a type that is not accepted or a missing "qty".
    static SaleItem fromJson(const Json& json);

    bool operator==(const SaleItem&) const = default;
};

std::vector<SaleItem> saleItemsFromJsonArray(const Json& list);
std::vector<ComboComponent> comboComponentsFromJsonArray(const Json& list);

} // namespace pdv::core
