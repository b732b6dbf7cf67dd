/*
 * Writes money in Brazilian form. The two-decimal text of the magnitude from fixedText is
 * regrouped, with "." between thousands and "," before the cents. The sign is decided separately,
 * so an amount that rounds to zero never shows a minus.
 */
#include "core/text/money_text.h"

#include "core/text/number_text.h"

#include <cmath>

namespace pdv::core {

namespace {

// "1234.50" -> "1.234,50": groups of three integer digits, comma before the decimals.
std::string groupedWithComma(const std::string& fixed) {
    const std::size_t point = fixed.find('.');
    const std::string integer = fixed.substr(0, point);
    std::string out;
    out.reserve(fixed.size() + integer.size() / 3);
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A dot goes before every digit that has a multiple of three digits after it: "1234567"
        // gives "1.234.567".
        if (i > 0 && (integer.size() - i) % 3 == 0) {
            out += '.';
        }
        out += integer[i];
    }
    if (point != std::string::npos) {
        out += ',';
        out += fixed.substr(point + 1);
    }
    return out;
}

// The unsigned figure and whether a minus sign goes in front.
struct Figure {
    bool negative = false;
    std::string text;
};

Figure figureOf(double amount) {
    if (std::isnan(amount)) {
        return {false, "NaN"};
    }
    if (std::isinf(amount)) {
        return {amount < 0, "Infinity"};
    }
    const std::string fixed = fixedText(std::fabs(amount), 2);
    // -0.004 writes "0.00", so it shows without a minus.
    const bool roundsToZero = fixed == "0.00";
    return {std::signbit(amount) && !roundsToZero, groupedWithComma(fixed)};
}

} // namespace

std::string moneyText(double amount) {
    const Figure figure = figureOf(amount);
    // The symbol and the figure are joined by noBreakSpace; NaN gives "R$" with "NaN", and
    // negative infinity gives "-R$" with "Infinity".
    return (figure.negative ? "-R$" : "R$") + std::string(noBreakSpace) + figure.text;
}

std::string moneyTextWithoutSymbol(double amount) {
    const Figure figure = figureOf(amount);
    return (figure.negative ? "-" : "") + figure.text;
}

} // namespace pdv::core
