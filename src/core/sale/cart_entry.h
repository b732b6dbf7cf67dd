#pragma once

#include "core/models/item.h"
#include "core/models/product.h"
#include "core/sale/cart.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace pdv::core {

// How items reach the cart from the quick-item cards and from the barcode path.

// The stock figure of a row whose item came without one: the quick-item path and the barcode
// path both count it as 10.
inline constexpr double missingAvailableFigure = 10;

inline constexpr const char* outOfStockMessage = "Quantidade insuficiente no estoque!";
inline constexpr const char* invalidBarcodeMessage = "Código de barras inválido, tente novamente!";

// A quick-item card's item counts as available when it is a "Combo", when its "available" figure
// exists and is above 0, or when it is not a product and has no figure at all (a service carries
// no stock). The card is drawn at full opacity then, and a tap adds it.
bool isQuickItemAvailable(const Item& item);

// What a tap on a quick-item card does.
enum class QuickItemTap {
    OutOfStock, // "Quantidade insuficiente no estoque!"; nothing is added
    AskWeight,  // a weighed item: the weight dialog opens with the initial weight 1
    Add,        // added with quantity 1
};
QuickItemTap quickItemTap(const Item& item);

// The cart item of a catalogue item (quick-item card or product search): its name, its price text
// read as a decimal (0 when it is not one), id, type, its "available" figure (10 when it has
// none), its weighed flag and its combo components.
CartItem cartItemFromItem(const Item& item, double quantity);

// A code from the scanner or the code dialog as the whole number the lookup takes: ASCII digits
// only, blanks around them ignored, at most 18 digits (leading zeros are dropped by the number).
// nullopt for an empty code or anything else: the screen then shows invalidBarcodeMessage without
// asking the backend.
std::optional<std::int64_t> readBarcode(std::string_view code);

// Whether the product found by its barcode is sold by weight (the weight dialog opens first).
bool isWeighedProduct(const Product& product);

// The cart item of the product found by its barcode: type "Product", its price text read as a
// decimal, its id, its "available" figure (10 when the answer has none, as the quick-item path
// does), no components. A weighed product carries `weight` (kilograms, from the weight dialog)
// as quantity and weightScale true; any other product quantity 1 and its own weighed flag.
CartItem cartItemFromBarcodeProduct(const Product& product, double weight);

} // namespace pdv::core
