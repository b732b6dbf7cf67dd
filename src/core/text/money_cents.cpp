/*
 * Turns doubles into whole numbers of decimal places by reading their shortest fixed-point text
 * digit by digit. Integers are divided or scaled with half-to-even rounding on unsigned
 * magnitudes, and the sign is applied once at the end. The text helpers write cents and
 * thousandths back out from such integers.
 */
#include "core/text/money_cents.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace pdv::core {

namespace {

constexpr std::int64_t kUnitsLimit = 1'000'000'000'000'000; // 10^15
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Rounds the quotient q with remainder r of a division by d (all non-negative) half to even.
std::int64_t roundedQuotient(std::int64_t q, std::int64_t r, std::int64_t d) {
    // Twice the remainder is compared with the divisor to decide the half: above it rounds up, and
    // at exactly half an odd q moves up to its even neighbour.
    const std::int64_t twice = r > (kMax / 2) ? kMax : r * 2;
    if (twice > d || (twice == d && q % 2 != 0)) {
        return q == kMax ? q : q + 1;
    }
    return q;
}

// |numerator| × |factor| ÷ denominator, half to even, held at kMax.
std::int64_t magnitudeScaled(std::uint64_t numerator, std::uint64_t factor,
                             std::uint64_t denominator) {
    // Splitting off q keeps the product small. For 7 × 1 ÷ 2 this gives q 3 and r 1, so partR is
    // 1, and the tie rounds the odd 3 up to 4.
    const std::uint64_t q = numerator / denominator;
    const std::uint64_t r = numerator % denominator;
    // numerator × factor ÷ d = q × factor + r × factor ÷ d, with r < d.
    const auto limit = static_cast<std::uint64_t>(kMax);
    if (factor != 0 && q > limit / factor) {
        return kMax;
    }
    if (factor != 0 && r > limit / factor) {
        // r × factor would overflow: only for factors far beyond money's range.
        return kMax;
    }
    const std::uint64_t whole = q * factor;
    const std::uint64_t part = r * factor;
    const std::uint64_t partQ = part / denominator;
    const std::uint64_t partR = part % denominator;
    if (whole > limit - partQ) {
        return kMax;
    }
    return roundedQuotient(static_cast<std::int64_t>(whole + partQ),
                           static_cast<std::int64_t>(partR),
                           static_cast<std::int64_t>(denominator));
}

std::uint64_t magnitude(std::int64_t value) {
    // Negating in unsigned arithmetic also gives the magnitude of the lowest int64, which signed
    // negation cannot represent.
    return value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(value)
                     : static_cast<std::uint64_t>(value);
}

} // namespace

std::int64_t decimalUnits(double value, int decimals) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? 0 : (value < 0 ? -kUnitsLimit : kUnitsLimit);
    }
    decimals = std::clamp(decimals, 0, 6);
    // The shortest fixed-point text that reads back as the value: the decimal it stands for.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view text(buffer, written.ptr);
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (integer.size() > 15) {
        return value < 0 ? -kUnitsLimit : kUnitsLimit;
    }
    std::int64_t units = 0;
    for (char digit : integer) {
        units = units * 10 + (digit - '0');
    }
    for (int place = 0; place < decimals; ++place) {
        const auto index = static_cast<std::size_t>(place);
        units = units * 10 + (index < fraction.size() ? fraction[index] - '0' : 0);
    }
    const auto cut = static_cast<std::size_t>(decimals);
    if (cut < fraction.size()) {
        const char next = fraction[cut];
        const bool beyond = fraction.find_first_not_of('0', cut + 1) != std::string_view::npos;
        // Half to even on the exact digits: 31.465 to 2 places gives units 3146, the next digit is
        // "5" with none beyond it, and 3146 is even, so it stays; 31.4651 would round up to 3147.
        if (next > '5' || (next == '5' && (beyond || units % 2 != 0))) {
            ++units;
        }
    }
    units = std::min(units, kUnitsLimit);
    return value < 0 ? -units : units;
}

Cents centsOf(double amount) {
    return decimalUnits(amount, 2);
}

std::int64_t thousandthsOf(double quantity) {
    return decimalUnits(quantity, 3);
}

std::int64_t divideHalfEven(std::int64_t numerator, std::int64_t denominator) {
    return scaleHalfEven(numerator, 1, denominator);
}

std::int64_t scaleHalfEven(std::int64_t numerator, std::int64_t factor, std::int64_t denominator) {
    // A zero or negative denominator gives 0 instead of dividing.
    if (denominator <= 0) {
        return 0;
    }
    // The result is negative when exactly one sign is negative, so −7 × 1 ÷ 2 rounds the magnitude
    // to 4 and returns −4.
    const bool negative = (numerator < 0) != (factor < 0);
    const std::int64_t scaled = magnitudeScaled(magnitude(numerator), magnitude(factor),
                                                static_cast<std::uint64_t>(denominator));
    return negative ? -scaled : scaled;
}

double amountOf(Cents cents) {
    return static_cast<double>(cents) / 100.0;
}

std::string centsText(Cents cents) {
    const std::uint64_t whole = magnitude(cents);
    // For -5, whole is 5, the integer text is "0" and part is 5, which writes "0.05"; the minus is
    // then put in front.
    std::string text = std::to_string(whole / 100);
    const auto part = static_cast<int>(whole % 100);
    text += '.';
    text += static_cast<char>('0' + part / 10);
    text += static_cast<char>('0' + part % 10);
    return cents < 0 ? "-" + text : text;
}

std::string quantityDocumentText(std::int64_t thousandths) {
    const std::uint64_t whole = magnitude(thousandths);
    std::string fraction = std::to_string(whole % 1000);
    // The thousandths are zero-padded to three digits and a fourth "0" is appended: 350 gives "0"
    // + "." + "350" + "0".
    fraction.insert(0, 3 - fraction.size(), '0');
    return (thousandths < 0 ? "-" : "") + std::to_string(whole / 1000) + "." + fraction + "0";
}

} // namespace pdv::core
