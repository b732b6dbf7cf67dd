#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// Anything sellable (product, service or combo), as the item search returns it: what the sale
// screen shows and puts in the cart. The catalogue holds thousands of them for as long as the
// screen is open, so the answer's fiscal keys ("origin_id", "cfop", "ncm_id", "csosn_id",
// "pis_id", "cofins_id", "unit_id"), which nothing reads from here (a sale's lines carry their
// own), are checked like every key but not kept.
struct Item {
    std::optional<std::int64_t> id;
    std::optional<double> available;
    std::optional<bool> captureWeightOnScale;
    std::optional<std::string> name;
    // The price as text: a real "amount" in its shortest form (10.0, 12.5); otherwise "price";
    // otherwise a text "amount".
    std::optional<std::string> price;
    std::optional<std::string> photo;
    std::optional<std::string> type; // "Product", "Service" or "Combo"
    // A combo's components: the list of objects as the backend sends it; null when absent.
    std::optional<Json> items;

    // Throws ConversionError on the first value of a type that is not accepted.
    static Item fromJson(const Json& json);

    bool operator==(const Item&) const = default;
};

std::vector<Item> itemsFromJsonArray(const Json& list);

} // namespace pdv::core
