/*
 * Formats counts and weights in the pt_BR form. Both round to three decimals through fixedText and
 * turn an all-zero result into "0.000", dropping its sign. The integer digits are then grouped
 * with "." and the point becomes a comma; quantityText also trims trailing zeros.
 */
#include "core/text/quantity_text.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace pdv::core {

namespace {

constexpr int quantityDecimals = 3;

// A fixed point text ("-1234.500") in the pt_BR form ("-1.234,500").
std::string brazilianDecimal(const std::string& fixed) {
    const std::size_t signEnd = fixed.starts_with('-') ? 1 : 0;
    const std::size_t point = std::min(fixed.find('.'), fixed.size());
    std::string out = fixed.substr(0, signEnd);
    for (std::size_t at = signEnd; at < point; ++at) {
        // A dot goes before each digit whose distance to the point is a multiple of three, except
        // the first digit: "1234" gives "1.234".
        if (at > signEnd && (point - at) % 3 == 0)
            out.push_back('.');
        out.push_back(fixed[at]);
    }
    if (point < fixed.size())
        out += "," + fixed.substr(point + 1);
    return out;
}

std::string roundedFixed(double value) {
    std::string fixed = fixedText(value, quantityDecimals);
    // "-0.000" is no quantity of its own.
    if (fixed.find_first_not_of("-0.") == std::string::npos)
        fixed = fixedText(0.0, quantityDecimals);
    return fixed;
}

} // namespace

std::string quantityText(double quantity) {
    if (!std::isfinite(quantity))
        return plainText(quantity);
    std::string fixed = roundedFixed(quantity);
    // fixedText always writes a point, so trimming zeros stops there: "1.000" becomes "1." and
    // then "1", while "1200.000" keeps "1200".
    fixed.erase(fixed.find_last_not_of('0') + 1);
    if (fixed.ends_with('.'))
        fixed.pop_back();
    return brazilianDecimal(fixed);
}

std::string weightText(double kilograms) {
    if (!std::isfinite(kilograms))
        return plainText(kilograms);
    return brazilianDecimal(roundedFixed(kilograms));
}

} // namespace pdv::core
