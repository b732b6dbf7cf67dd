#pragma once

#include <cmath>
#include <string>

namespace pdv::sandbox {

// Amounts are kept rounded to cents.
inline double roundCents(double value) {
    return std::round(value * 100.0) / 100.0;
}

// "12.50": money as the records read numeric text.
std::string moneyText(double value);
// "1.250": quantities (weights carry grams).
std::string quantityText(double value);

} // namespace pdv::sandbox
