#pragma once

#include <string>

namespace pdv::core {

// The no-break space (U+00A0, UTF-8) between "R$" and the figure.
inline constexpr const char* noBreakSpace = "\xC2\xA0";

// The pt_BR currency form, UTF-8: "R$", a no-break space, "." between thousands, "," and exactly
// two decimals, rounded from the binary value as printf does (1234.5 -> "R$ 1.234,50").
// A negative amount is written as the pt_BR locale does, the minus sign first: "-R$ 1.234,50".
// An amount that rounds to zero is written without a sign ("R$ 0,00" for -0.001).
// Not a number gives "R$ NaN"; infinities "R$ Infinity" and "-R$ Infinity".
std::string moneyText(double amount);

// The same form without the symbol and its space: "1.234,50", "-1.234,50", "0,00".
std::string moneyTextWithoutSymbol(double amount);

} // namespace pdv::core
