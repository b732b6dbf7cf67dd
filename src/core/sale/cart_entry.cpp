/*
 * Builds cart items from catalogue items and from products found by barcode, and decides what a
 * tap on a quick-item card does. A tap goes through quickItemTap, which rests on
 * isQuickItemAvailable, and only the Add and AskWeight outcomes lead on to cartItemFromItem. On
 * the barcode path, readBarcode checks the scanned or typed code before any lookup.
 * cartItemFromBarcodeProduct then builds the row, and isWeighedProduct chooses between the dialog
 * weight and quantity 1. Both builders fill absent fields with empty text, 0 or
 * missingAvailableFigure.
 */
#include "core/sale/cart_entry.h"

#include "core/models/field_reader.h"
#include "core/sale/item_kind.h"

namespace pdv::core {

namespace {

// A missing price and a price text that parseDecimalText cannot read both give 0, so the item
// still enters the cart at no cost.
double priceOf(const std::optional<std::string>& price) {
    return price ? parseDecimalText(*price).value_or(0.0) : 0.0;
}

} // namespace

bool isQuickItemAvailable(const Item& item) {
    // The combo check comes before the stock check, so a combo with an available figure of 0 still
    // counts as available.
    if (isCombo(item))
        return true;
    // A service carries no stock: without a figure it is always available.
    if (!item.available)
        return itemKindOf(item) != ItemKind::Product;
    // A figure of 0 or below is out of stock, while 0.5 left of a weighed item still counts.
    return *item.available > 0;
}

QuickItemTap quickItemTap(const Item& item) {
    if (!isQuickItemAvailable(item)) {
        return QuickItemTap::OutOfStock;
    }
    // Availability is checked first, so an out-of-stock weighed item never opens the weight
    // dialog. An absent captureWeightOnScale is not equal to true and gives Add.
    return item.captureWeightOnScale == true ? QuickItemTap::AskWeight : QuickItemTap::Add;
}

CartItem cartItemFromItem(const Item& item, double quantity) {
    // A components value that is absent or is not a JSON array becomes an empty array, so later
    // code can iterate items without a type check.
    return CartItem{.name = item.name.value_or(""),
                    .quantity = quantity,
                    .amount = priceOf(item.price),
                    .itemId = item.id.value_or(0),
                    .itemType = item.type.value_or(""),
                    .available = item.available.value_or(missingAvailableFigure),
                    .weightScale = item.captureWeightOnScale,
                    .items = item.items && item.items->is_array() ? *item.items : Json::array()};
}

std::optional<std::int64_t> readBarcode(std::string_view code) {
    const auto first = code.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    // find_last_not_of cannot fail here because a non-blank character exists. For "  123\n", first
    // is 2 and the last non-blank is 4, which leaves "123".
    code = code.substr(first, code.find_last_not_of(" \t\r\n") - first + 1);
    // 18 nines is still below the int64 maximum, so the loop below cannot overflow. A 19-digit
    // code could overflow and is refused.
    if (code.size() > 18) {
        return std::nullopt;
    }
    std::int64_t value = 0;
    for (const char c : code) {
        // A sign, a decimal point or an inner blank rejects the whole code: "12 34" gives nullopt.
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        // Leading zeros disappear in the number: "0042" yields 42.
        value = value * 10 + (c - '0');
    }
    return value;
}

bool isWeighedProduct(const Product& product) {
    return product.captureWeightOnScale == true;
}

CartItem cartItemFromBarcodeProduct(const Product& product, double weight) {
    const bool weighed = isWeighedProduct(product);
    return CartItem{.name = product.name.value_or(""),
                    .quantity = weighed ? weight : 1.0,
                    .amount = priceOf(product.price),
                    .itemId = product.id.value_or(0),
                    .itemType = "Product",
                    .available = product.available.value_or(missingAvailableFigure),
                    .weightScale =
                        weighed ? std::optional<bool>(true) : product.captureWeightOnScale,
                    .items = Json::array()};
}

} // namespace pdv::core
