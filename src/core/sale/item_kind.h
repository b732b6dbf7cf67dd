#pragma once

#include "core/models/item.h"
#include "core/sale/cart_row.h"

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// What a catalogue item or a cart line is, read once from the backend's type text: "Product",
// "Combo"; any other text, or none, is a service.
enum class ItemKind { Product, Combo, Service };
ItemKind itemKindOf(std::string_view type);
ItemKind itemKindOf(const Item& item);

// A combo: its line shows its components and takes no item discount.
inline bool isCombo(const Item& item) {
    return itemKindOf(item) == ItemKind::Combo;
}
inline bool isCombo(const CartRow& row) {
    return itemKindOf(row.item_type) == ItemKind::Combo;
}

} // namespace pdv::core
