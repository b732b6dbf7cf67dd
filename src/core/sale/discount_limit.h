#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// The rules of the discount dialog (`DiscountDialog`), for the item discount of a cart row and the
// general discount of the payment dialog.

// The amount field's text when the dialog opens: the current discount with two decimals and a
// comma, no thousands separators (0 -> "0,00", 1234.5 -> "1234,50").
std::string discountFieldText(double currentDiscount);

// The amount the field holds: "," read as the decimal point, blanks ignored; 0 when it is empty or
// not a number (an emptied field applies a discount of 0).
double readDiscountAmount(std::string_view fieldText);

// "Aplicar" is enabled while the amount is not above the maximum. Both are compared in cents, so
// a maximum such as 3 × 33.33 (stored as 99.98999...) still takes 99,99; one cent more does not.
bool isDiscountWithinLimit(std::string_view fieldText, double maximum);

// Why "Aplicar" is off, shown under the field: "O desconto passa do valor máximo de R$ 99,99." for
// an amount above the maximum; empty while the amount is within it.
std::string discountLimitMessage(std::string_view fieldText, double maximum);

} // namespace pdv::core
