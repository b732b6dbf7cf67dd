#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::core {

// One line of the sale cart, with the cart's own vocabulary (the names the payment dialog reads).
struct CartRow {
    std::string name;
    double quantity = 0; // units, or kilograms for a weighed product
    double amount = 0;   // unit price
    std::int64_t item_id = 0;
    std::string item_type; // "Product", "Combo", or another type (services)
    double discount = 0;   // money discount on the whole row
    double subtotal = 0;   // quantity × amount − discount
    std::string discount_reason;
    double available = 10;
    std::optional<bool> weightScale;
    // A combo's components as the catalogue gave them (each with "item", "qty", "subtotal");
    // an empty list otherwise.
    Json items = Json::array();

    bool operator==(const CartRow&) const = default;
};

} // namespace pdv::core
