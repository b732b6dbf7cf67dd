/*
 * Turns what the operator types into the text an amount or weight field shows, and reads that text
 * back as a number. The typing rule keeps only the digits and places the comma. readAmountText
 * accepts that comma as the decimal point.
 */
#include "core/text/number_input.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace pdv::core {

TextEditValue AmountTypingRule::formatEditUpdate(const TextEditValue& /*oldValue*/,
                                                 const TextEditValue& newValue) const {
    std::string text = digitsOnly(newValue.text);
    const auto places = std::size_t(decimals_);
    if (decimals_ == weightDecimals) {
        // Weight strips leading zeros first, so the padding below starts from the significant
        // digits; when only zeros were typed the whole text goes and the field stays empty.
        text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
        // Padding to places + 1 digits leaves one whole digit: "35" becomes "0035", then "0,035".
        if (!text.empty() && text.size() <= places)
            text.insert(0, places + 1 - text.size(), '0');
    }
    // Money never pads, so a single digit stays without a comma; weight text below three digits is
    // already empty here.
    if (text.size() >= places) {
        text.insert(text.size() - places, 1, ',');
    }
    const std::size_t caret = text.size();
    return {std::move(text), caret};
}

std::optional<double> readAmountText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    std::string decimal(text);
    std::replace(decimal.begin(), decimal.end(), ',', '.');
    const char* first = decimal.data();
    const char* last = first + decimal.size();
    // from_chars takes a leading minus but not a plus, so the plus is stepped over here.
    if (first != last && *first == '+') {
        ++first;
    }
    // Only plain decimal notation: digits, one point, an optional leading minus.
    if (first == last || std::count(first, last, '.') > 1 || !std::all_of(first, last, [](char c) {
            return (c >= '0' && c <= '9') || c == '.' || c == '-';
        })) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::fixed);
    // from_chars stops at a misplaced minus, as in "1-2", and end != last then rejects the text.
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace pdv::core
