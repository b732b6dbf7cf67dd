#pragma once

#include "core/text/money_cents.h"

#include <cstdint>
#include <vector>

namespace pdv::core {

// The value of one line of a sale, computed once and rounded to the cent once. The cart, the
// payment dialog, the posted sale, the CF-e, the receipts and the sale details all take a line's
// value from here, and every total is a sum of these values.
//
// A quantity is read to the thousandth (a weighed product's grams), a unit price and a discount
// to the cent, each as the decimal its double stands for; the gross value is quantity × price
// rounded half to even (see money_cents.h: ABNT NBR 5891, the CF-e's indRegra "A").
struct LineValue {
    Cents gross = 0;    // quantity × unit price
    Cents discount = 0; // the line's discount
    Cents value = 0;    // gross − discount: what the line costs

    bool operator==(const LineValue&) const = default;
};

LineValue lineValue(double quantity, double unitPrice, double discount = 0);

// The gross value of a quantity in thousandths at a price in cents, rounded half to even.
Cents grossCents(std::int64_t quantityThousandths, Cents unitPrice);

// The unit price and discount of one combo component whose line must be worth `value` at
// `quantity`: the preferred price when quantity × it reaches the value (the discount makes up
// the rest), otherwise the value per unit rounded up to the cent with the few cents above the
// value as the discount. So quantity × price − discount is exactly the value, and neither the
// price nor the discount is negative. A quantity of 0 keeps the preferred price with no discount.
struct ComponentPrice {
    Cents unitPrice = 0;
    Cents discount = 0;

    bool operator==(const ComponentPrice&) const = default;
};
ComponentPrice componentPrice(std::int64_t quantityThousandths, Cents preferredPrice, Cents value);

// One component of a combo, to be given its share of the combo's value.
struct ComponentInput {
    double quantity = 0;      // the component's quantity in the line (combo quantity × its "qty")
    Cents preferredPrice = 0; // the unit price to keep when it reaches the share (0: none)
    Cents weight = 0;         // its part of the combo (its "subtotal"); 0 when unknown
    Cents listGross = 0;      // its value at its own price, the weight when no part is known
};

// A combo component's line: quantity × unitPrice − discount == value.
struct ComponentLine {
    std::int64_t quantityThousandths = 0;
    Cents unitPrice = 0;
    Cents discount = 0;
    Cents value = 0;

    bool operator==(const ComponentLine&) const = default;
};

// Shares the combo's value among its components in proportion to their parts (their gross
// values when no component has a part), so the components add up to the combo exactly, and
// gives each its price and discount (componentPrice).
std::vector<ComponentLine> shareCombo(Cents comboValue, const std::vector<ComponentInput>& parts);

// Splits `total` into parts proportional to `weights` (non-negative), each rounded down, the
// cents left over going one by one to the largest remainders (the first on ties), so the parts
// add up to the total exactly. All weights 0: equal parts. An empty list gives an empty list.
std::vector<Cents> splitInProportion(Cents total, const std::vector<Cents>& weights);

} // namespace pdv::core
