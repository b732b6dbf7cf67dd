/*
 * Formats and parses the cash register's texts. Backend date-times are cut apart by scanning for
 * digit patterns rather than parsed as times, number texts are read strictly through
 * std::from_chars, and amounts print in the Brazilian form through the shared money formatter. The
 * readers return nullopt on anything they cannot read in full, so a caller can tell a missing
 * value from zero.
 */
#include "core/register/cash_texts.h"

#include "core/text/money_text.h"
#include "core/text/number_input.h"
#include "core/text/utf8.h"

#include <charconv>
#include <cmath>

namespace pdv::core::cashier {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether `text` holds `pattern` at `at`, where '9' stands for any digit.
bool matchesAt(std::string_view text, std::size_t at, std::string_view pattern) {
    // The bound is checked before the loop, so a pattern running past the end fails instead of
    // reading out of range.
    if (at + pattern.size() > text.size())
        return false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[at + i];
        if (pattern[i] == '9' ? !isDigit(c) : c != pattern[i])
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string hourOf(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The first match wins: in "2024-03-05T18:40:00" it is "18:40" at index 11, not the later
        // "40:00".
        if (matchesAt(text, at, "99:99"))
            return std::string(text.substr(at, 5));
    }
    return {};
}

std::string dateOf(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (matchesAt(text, at, "9999-99-99")) {
            const auto date = text.substr(at, 10);
            // Reorders the fields: "2024-03-05" gives "05/03/2024".
            return std::string(date.substr(8, 2)) + "/" + std::string(date.substr(5, 2)) + "/" +
                   std::string(date.substr(0, 4));
        }
    }
    return {};
}

std::string dateAndHourOf(std::string_view text) {
    // With neither part found, the result is a single space.
    return dateOf(text) + " " + hourOf(text);
}

std::string truncateString(std::string_view text) {
    constexpr std::size_t limit = 38;
    if (utf8Length(text) <= limit)
        return std::string(text);
    return std::string(utf8Prefix(text, limit)) + "...";
}

std::optional<double> readNumberText(std::string_view text) {
    text = trimmed(text);
    // std::from_chars rejects a leading '+', so one is dropped here; "++1" still fails in
    // from_chars.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // The character filter shuts out "nan" and "inf", which from_chars would otherwise accept.
    for (char c : text) {
        if (!(isDigit(c) || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+'))
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Requiring the parse to reach the text's end rejects trailing text such as "1.2.3".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> numberOf(const std::optional<std::string>& text) {
    return text ? readNumberText(std::string_view(*text)) : std::nullopt;
}

std::optional<double> jsonAmount(const Json& value) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // A JSON number is checked for finiteness too; null, booleans, arrays and objects give
        // nullopt.
        return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
    }
    if (value.is_string())
        return readNumberText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::string amountText(double amount) {
    return std::string(noBreakSpace) + moneyTextWithoutSymbol(amount);
}

std::string prefixedText(std::optional<double> amount) {
    return "R$" + (amount ? amountText(*amount) : std::string("-"));
}

std::string spacedText(std::optional<double> amount) {
    return "R$ " + (amount ? amountText(*amount) : std::string("-"));
}

std::string entryValueText(double amount) {
    return prefixedText(amount);
}

std::string accessKeyText(std::string_view key) {
    std::string out;
    for (std::size_t at = 0; at < key.size(); at += 4) {
        if (!out.empty())
            out += ' ';
        out += key.substr(at, 4);
    }
    return out;
}

std::optional<double> readTypedAmount(std::string_view text) {
    return readAmountText(text);
}

std::optional<double> readDeposit(std::string_view text) {
    // Only a field that is blank after trimming counts as 0; anything else must read as an amount.
    if (trimmed(text).empty())
        return 0.0;
    return readAmountText(text);
}

} // namespace pdv::core::cashier
