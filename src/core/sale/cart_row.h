#pragma once

#include "core/json.h"

#include <cstdint>
#include <expected>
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
    double subtotal = 0;   // quantity × amount − discount, to the cent (lineValue)
    std::string discount_reason;
    double available = 10;
    std::optional<bool> weightScale;
    // A combo's components as the catalogue gave them (each with "item", "qty", "subtotal");
    // an empty list otherwise.
    Json items = Json::array();

    // True for a product sold by weight; anything but true counts as false.
    bool isWeighed() const { return weightScale == true; }

    bool operator==(const CartRow&) const = default;
};

// The row as the text-keyed map of the cart, keys in this order: "name", "quantity", "amount",
// "item_id", "item_type", "discount", "subtotal", "discount_reason", "available", "weightScale"
// (true, false or null), "items". Decimals are JSON reals, "item_id" an integer.
Json cartRowToMap(const CartRow& row);

// The row of such a map. Fails, naming the key, when a key other than "weightScale" is missing
// or holds a value of another type ("item_id" must be an integer; decimals may be any number);
// a "weightScale" that is not a boolean reads as absent.
std::expected<CartRow, std::string> cartRowFromMap(const Json& map);

} // namespace pdv::core
