#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace pdv::core {

// The number texts of documents, bodies and fields. None of them throws or fails: a value that is
// not a number gives "NaN" and an infinite one "Infinity" or "-Infinity".

// Fixed(n): the value with a point and exactly `decimals` decimals, the stored binary value rounded
// as printf's "%.nf" does (1.5 -> "1.50", 1.005 -> "1.00", -0.0 -> "-0.00"). `decimals` is kept
// within 0..60.
std::string fixedText(double value, int decimals);

// Fixed(n) with a comma instead of the point, as the amount fields show a figure (55.5 -> "55,50").
std::string fixedCommaText(double value, int decimals);

// Plain: the shortest text that reads back as the same double, always with a point or an exponent
// (10 -> "10.0", 12.5 -> "12.5", 1e300 -> "1e+300").
std::string plainText(double value);
// Plain of an integer of any type: its decimal digits.
template <std::integral Integer>
requires(!std::same_as<Integer, bool>) std::string plainText(Integer value) {
    return std::to_string(value);
}

// Digits: the text with every character that is not an ASCII digit removed.
std::string digitsOnly(std::string_view text);

// The rounding to two decimals of the payment figures: the value written with exactly two
// decimals, correctly rounded from its binary value (1.005 -> 1.00, as 1.005 is stored as
// 1.00499...), read back as a number. Non-finite values come back unchanged.
double roundToCents(double value);

// Rounds correctly from the binary value to `decimals` decimals (0..60), as roundToCents does.
double roundToDecimals(double value, int decimals);

} // namespace pdv::core
