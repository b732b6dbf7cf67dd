/*
 * Writes doubles as fixed-point, shortest or digit-only text, and rounds values by writing them
 * and reading them back. Every finite path goes through std::to_chars, so rounding follows the
 * stored binary value. Values that are not finite get a word instead of digits.
 */
#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace pdv::core {

namespace {

// Besides bounding the decimals, this sizes the fixedText buffer together with 320 characters for
// the integer digits, the sign and the point.
constexpr int maxDecimals = 60;

// The text of a value that is not finite, or nullopt for a finite one.
std::optional<std::string> nonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }
    return std::nullopt;
}

} // namespace

std::string fixedText(double value, int decimals) {
    if (auto text = nonFiniteText(value)) {
        return *text;
    }
    // Clamping keeps to_chars inside the 380-character buffer, so the call below cannot run out of
    // room.
    decimals = std::clamp(decimals, 0, maxDecimals);
    // The largest double has 309 integer digits; sign, point and decimals come on top.
    char buffer[320 + maxDecimals];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

std::string fixedCommaText(double value, int decimals) {
    std::string text = fixedText(value, decimals);
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string plainText(double value) {
    if (auto text = nonFiniteText(value)) {
        return *text;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A whole number comes out as bare digits ("10"), so ".0" is added; a text with an exponent or
    // a point already reads as a double.
    if (text.find_first_of(".e") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string plainText(std::int64_t value) {
    return std::to_string(value);
}

std::string digitsOnly(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

double roundToDecimals(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // The value is written to the given decimals and read back: 2.675 is stored just below itself,
    // so the text is "2.67" and the result is 2.67.
    const std::string text = fixedText(value, decimals);
    double rounded = value;
    // The text is plain fixed digits; if it failed to parse, rounded would still hold the input
    // value.
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

double roundToCents(double value) {
    return roundToDecimals(value, 2);
}

} // namespace pdv::core
