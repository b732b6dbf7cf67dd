/*
 * Turns numbers into the texts the fiscal documents use: a fixed number of decimals through
 * snprintf, only the digits of a text, and a shortest round-trip form through realText. NaN and
 * the infinities are spelled out as words before any formatting is done.
 */
#include "core/fiscal/number_forms.h"

#include "core/models/field_reader.h"

#include <cmath>
#include <cstdio>

namespace pdv::core::fiscal {

std::string fixed(double value, int decimals) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The largest double has 309 integer digits, so it fits here with a few decimals; when the
    // result is longer, snprintf truncates it instead of writing past the buffer.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string digits(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Bytes of multibyte UTF-8 are never in this range, so only ASCII digits are kept.
        if (c >= '0' && c <= '9') {
            out.push_back(c);
        }
    }
    return out;
}

std::string plain(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    return realText(value);
}

std::string plain(std::int64_t value) {
    return std::to_string(value);
}

} // namespace pdv::core::fiscal
