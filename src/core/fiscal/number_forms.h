#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pdv::core::fiscal {

// The number texts of the fiscal documents.

// Fixed(n): a point and exactly n decimals, rounded from the stored binary value as printf does;
// not a number gives "NaN".
std::string fixed(double value, int decimals);
// Digits: only the ASCII digits of the text.
std::string digits(std::string_view text);
// Plain: the shortest text that reads back as the same double, always with a point (10 -> 10.0).
std::string plain(double value);
std::string plain(std::int64_t value);

} // namespace pdv::core::fiscal
