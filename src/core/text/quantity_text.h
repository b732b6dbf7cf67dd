#pragma once

#include <string>

namespace pdv::core {

// The pt_BR form of a count or a stock figure: "." between thousands, a decimal comma, at most
// three decimals (rounded from the binary value), trailing zeros dropped: 1 -> "1", 4.65 -> "4,65",
// 0.35 -> "0,35", 1234.5 -> "1.234,5". A value that rounds to zero is "0". Not a number gives
// "NaN"; infinities "Infinity" and "-Infinity".
std::string quantityText(double quantity);

// The pt_BR form of a weight in kilograms, always with its three decimals (grams): 0.35 ->
// "0,350", 1 -> "1,000", 1234.5 -> "1.234,500".
std::string weightText(double kilograms);

} // namespace pdv::core
