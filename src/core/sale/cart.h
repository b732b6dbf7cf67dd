#pragma once

#include "core/json.h"
#include "core/sale/cart_row.h"
#include "core/sale/line_value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// What the sale screen hands the cart when an item arrives (from a quick-item card, the barcode
// path or the product search): the arguments of `addToCart`.
struct CartItem {
    std::string name;
    double quantity = 1; // units, or the weight in kilograms
    double amount = 0;   // unit price
    std::int64_t itemId = 0;
    std::string itemType;
    double available = 10;
    std::optional<bool> weightScale;
    Json items = Json::array(); // a combo's components; empty otherwise

    bool operator==(const CartItem&) const = default;
};

// The rows of the sale being rung up and their rules: adding and merging, the plus and minus
// buttons, removal, the item discount and the three totals. Nothing here talks to the backend or
// the screen; an index that names no row changes nothing.
class Cart {
public:
    const std::vector<CartRow>& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }

    // Adds the item, or merges it into the first row of the same "item_id" (the type is not
    // compared) unless the item is weighed: the row's quantity grows and its subtotal becomes
    // quantity × amount − discount. A weighed item always makes a row of its own. The stock is
    // not looked at. Gives the index of the row that changed or was added.
    std::size_t addRow(const CartItem& item);

    // The plus button: a "Product" row grows by 1 while its quantity is below its "available"; a
    // "Combo" row grows while its quantity is below the stock of every component (see
    // comboComponentsAllow); any other type grows without a check. False when nothing changed.
    // A weighed row never changes here: its quantity is what the scale said, and only the weight
    // dialog changes it (a whole kilogram more or less is never what the customer took).
    bool increaseQuantity(std::size_t index);
    // The minus button: above 1 the quantity drops by 1; at 1 or below the row is removed at
    // once (no confirmation). False when the index names no row, and for a weighed row, which
    // neither loses a kilogram nor goes away without the confirmation of the bin.
    bool decreaseQuantity(std::size_t index);
    // The weight dialog of a weighed row: its quantity becomes the weight read (above 0) and its
    // subtotal is recomputed. False for a row that is not weighed or a weight of 0 or less.
    bool reweigh(std::size_t index, double kilograms);
    // Removes the row (the screen asks for confirmation first).
    bool destroyRow(std::size_t index);

    // Whether the row offers the item discount (every type but "Combo").
    bool canDiscount(std::size_t index) const;
    // The most the item-discount dialog accepts: the row's subtotal now, already net of an
    // earlier discount (a gross of 100.00 with 10.00 off offers at most 90.00).
    double discountMaximum(std::size_t index) const;
    // Applies the item discount: the row's discount, its subtotal recomputed, its reason.
    bool applyDiscount(std::size_t index, double discount, std::string reason);

    // "SUBTOTAL": the sum of the rows' gross values (quantity × amount, each rounded to the cent
    // once, lineValue). "DESCONTO": the sum of discounts. "TOTAL A PAGAR": the sum of the rows'
    // values, SUBTOTAL − DESCONTO. Sums of whole cents, as every other place shows them.
    Cents grossCents() const;
    Cents discountCents() const;
    Cents totalCents() const;
    double calculateTotalPrice() const;
    double calculateDiscount() const;
    double calculateTotal() const;

private:
    static void recompute(CartRow& row);
    std::vector<CartRow> rows_;
};

// The value of a cart row (its quantity, amount and discount through lineValue); the row's
// "subtotal" holds the same value.
LineValue cartRowValue(const CartRow& row);

// The combo rule of the plus button: true when the combo has components and the quantity is
// below the "available" figure (a number or a numeric text) of each component's "item". A
// component whose figure is absent or null carries no stock (a service) and sets no limit; a
// figure that cannot be read stops the combo from growing.
bool comboComponentsAllow(const Json& components, double quantity);

} // namespace pdv::core
