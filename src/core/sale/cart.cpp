/*
 * Keeps the rows of the sale being rung up and values them through lineValue. Each change to a
 * quantity or discount calls recompute, so a row's subtotal stays equal to cartRowValue's value.
 * The totals add each row's whole cents and convert only at the end, so SUBTOTAL − DESCONTO equals
 * TOTAL A PAGAR exactly. Indexes are positions in rows_, and each erase shifts the later rows down
 * by one, so an index held across a removal may name another row.
 */
#include "core/sale/cart.h"

#include "core/models/field_reader.h"
#include "core/sale/item_kind.h"
#include "core/sale/line_value.h"

namespace pdv::core {

void Cart::recompute(CartRow& row) {
    row.subtotal = amountOf(lineValue(row.quantity, row.amount, row.discount).value);
}

std::size_t Cart::addRow(const CartItem& item) {
    // An absent weightScale compares unequal to true, so the item counts as not weighed and may
    // merge.
    const bool weighed = item.weightScale == true;
    if (!weighed) {
        for (std::size_t index = 0; index < rows_.size(); ++index) {
            CartRow& row = rows_[index];
            if (row.item_id == item.itemId) {
                // The row keeps its discount. Example: 2 × 5.00 with 1.00 off, plus 1 more, gives
                // 3 × 5.00 − 1.00.
                row.quantity += item.quantity;
                recompute(row);
                return index;
            }
        }
    }
    // A new row starts with no discount, and a null components value becomes an empty array.
    rows_.push_back(CartRow{.name = item.name,
                            .quantity = item.quantity,
                            .amount = item.amount,
                            .item_id = item.itemId,
                            .item_type = item.itemType,
                            .discount = 0.0,
                            .subtotal = amountOf(lineValue(item.quantity, item.amount).value),
                            .discount_reason = "",
                            .available = item.available,
                            .weightScale = item.weightScale,
                            .items = item.items.is_null() ? Json::array() : item.items});
    return rows_.size() - 1;
}

bool comboComponentsAllow(const Json& components, double quantity) {
    if (!components.is_array() || components.empty()) {
        return false;
    }
    for (const Json& component : components) {
        if (!component.is_object()) {
            return false;
        }
        const auto item = component.find("item");
        if (item == component.end() || !item->is_object()) {
            return false;
        }
        const auto available = item->find("available");
        // An absent or null figure sets no limit, so this component is skipped.
        if (available == item->end() || available->is_null()) {
            continue;
        }
        std::optional<double> figure;
        if (available->is_number()) {
            figure = available->get<double>();
        } else if (available->is_string()) {
            // A text that parseDecimalText cannot read gives nullopt, and any other JSON type
            // leaves the figure empty; both refuse the increase.
            figure = parseDecimalText(available->get<std::string>());
        }
        // The test is on the current quantity: with 2 and a stock of 3 the combo may grow to 3,
        // but at 3 it stops. A NaN figure also fails the test.
        if (!figure || !(quantity < *figure)) {
            return false;
        }
    }
    return true;
}

bool Cart::increaseQuantity(std::size_t index) {
    if (index >= rows_.size()) {
        return false;
    }
    CartRow& row = rows_[index];
    if (row.isWeighed()) {
        return false;
    }
    if (itemKindOf(row.item_type) == ItemKind::Product) {
        // Example: 9 with 10 available grows to 10, and 10 stops there. Types other than product
        // and combo grow unchecked.
        if (!(row.quantity < row.available)) {
            return false;
        }
    } else if (isCombo(row)) {
        if (!comboComponentsAllow(row.items, row.quantity)) {
            return false;
        }
    }
    row.quantity += 1;
    recompute(row);
    return true;
}

bool Cart::decreaseQuantity(std::size_t index) {
    if (index >= rows_.size()) {
        return false;
    }
    CartRow& row = rows_[index];
    if (row.isWeighed()) {
        return false;
    }
    // A fractional quantity of 1 or less removes the row instead of going to zero or below.
    if (row.quantity > 1) {
        row.quantity -= 1;
        recompute(row);
    } else {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return true;
}

bool Cart::reweigh(std::size_t index, double kilograms) {
    // The negated test also rejects NaN.
    if (index >= rows_.size() || !rows_[index].isWeighed() || !(kilograms > 0)) {
        return false;
    }
    rows_[index].quantity = kilograms;
    recompute(rows_[index]);
    return true;
}

bool Cart::destroyRow(std::size_t index) {
    if (index >= rows_.size()) {
        return false;
    }
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool Cart::canDiscount(std::size_t index) const {
    return index < rows_.size() && !isCombo(rows_[index]);
}

double Cart::discountMaximum(std::size_t index) const {
    // The row's subtotal is already net of any earlier discount.
    return index < rows_.size() ? rows_[index].subtotal : 0.0;
}

bool Cart::applyDiscount(std::size_t index, double discount, std::string reason) {
    if (!canDiscount(index)) {
        return false;
    }
    CartRow& row = rows_[index];
    row.discount = discount;
    // The reason is stored after the recompute; the discount itself is stored as given, with no
    // check against discountMaximum here.
    recompute(row);
    row.discount_reason = std::move(reason);
    return true;
}

Cents Cart::grossCents() const {
    Cents sum = 0;
    for (const CartRow& row : rows_) {
        // Each row's gross is rounded to the cent before summing, so the sum matches the rows as
        // shown.
        sum += cartRowValue(row).gross;
    }
    return sum;
}

Cents Cart::discountCents() const {
    Cents sum = 0;
    for (const CartRow& row : rows_) {
        sum += cartRowValue(row).discount;
    }
    return sum;
}

Cents Cart::totalCents() const {
    return grossCents() - discountCents();
}

double Cart::calculateTotalPrice() const {
    return amountOf(grossCents());
}

double Cart::calculateDiscount() const {
    return amountOf(discountCents());
}

double Cart::calculateTotal() const {
    return amountOf(totalCents());
}

LineValue cartRowValue(const CartRow& row) {
    return lineValue(row.quantity, row.amount, row.discount);
}

} // namespace pdv::core
