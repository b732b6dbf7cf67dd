#pragma once

#include "core/text/money_cents.h"

namespace pdv::core {

struct Sale;

// The general discount of a sale (the payment dialog's "DESCONTO GERAL") as the fiscal documents
// carry it. The posted sale's "discount" holds the item discounts plus the general discount, so
// the general discount is what the sale's discount holds beyond the discounts of its lines, in
// cents; 0 when there is none. (A combo's components carry no part of the sale's discount: their
// own discounts only make their prices add up to the combo.)
Cents generalDiscountCents(const Sale& sale);
double generalDiscountOf(const Sale& sale);

// The share of the general discount that falls on the lines of the CF-e: the general discount in
// proportion to the value of the product and combo lines (services are not in the CF-e) within the
// value of all lines, rounded half to even, as every figure of a sale. It never exceeds what the
// CF-e's own lines add up to, so the device never receives a discount above its items. 0 without
// a general discount or without CF-e lines.
Cents cfeGeneralDiscountCents(const Sale& sale);
double cfeGeneralDiscountShare(const Sale& sale);

// What the CF-e's lines add up to (products, and each combo's components: the combo's value),
// each line's value as the device computes it (quantity × unit price rounded half to even, less
// its discount).
Cents cfeLinesValue(const Sale& sale);

// The CF-e's total (vCFe): its lines less the general discount's share.
Cents cfeTotal(const Sale& sale);

} // namespace pdv::core
