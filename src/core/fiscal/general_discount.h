#pragma once

namespace pdv::core {

struct Sale;

// The general discount of a sale (the payment dialog's "DESCONTO GERAL") as the fiscal documents
// carry it. The posted sale's "discount" holds the item discounts plus the general discount, so
// the general discount is what the sale's discount holds beyond the discounts of its lines and
// combo components, in cents; 0 when there is none (or less than a cent).
double generalDiscountOf(const Sale& sale);

// The share of the general discount that falls on the lines of the CF-e, in cents: the general
// discount in proportion to the value of the product and combo lines (services are not in the
// CF-e) within the value of all lines, a line's value being quantity × price less its discounts.
// It never exceeds what the CF-e's own lines add up to after their discounts, so the device never
// receives a discount above its items. 0 without a general discount or without CF-e lines.
double cfeGeneralDiscountShare(const Sale& sale);

} // namespace pdv::core
