/*
 * Writes date-times as text by walking a pattern and replacing each recognised token with a
 * zero-padded field. The screen, query and ISO forms are all built on that walk. It also reads the
 * typed "dd/MM/yyyy" form back, checking the day with isValidDate.
 */
#include "core/text/date_text.h"

#include <algorithm>
#include <cstdlib>

namespace pdv::core {

namespace {

// The value with at least `width` digits, zero-padded; a negative value keeps its minus sign.
std::string padded(long long value, int width) {
    // 5 with width 2 gives "05" and -5 gives "-05": the padding goes on the magnitude and the sign
    // goes in front of it.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (int(digits.size()) < width) {
        digits.insert(0, std::size_t(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

int clampedMicroseconds(const DateTime& value) {
    return std::clamp(value.microsecond, 0, 999999);
}

// "yyyy-MM-dd" + separator + "HH:mm:ss.SSS" [+ "uuu"] [+ "Z"].
std::string standardText(const DateTime& value, char separator) {
    const int micro = clampedMicroseconds(value);
    std::string text =
        formatDateTime(value, "yyyy-MM-dd") + separator + formatDateTime(value, "HH:mm:ss.SSS");
    // SSS already wrote the milliseconds, so only the last three digits are added: 123456 µs
    // writes ".123" then "456", while 123000 µs stops at ".123".
    if (micro % 1000 != 0) {
        text += padded(micro % 1000, 3);
    }
    if (value.utc) {
        text += 'Z';
    }
    return text;
}

bool startsWith(std::string_view text, std::size_t at, std::string_view token) {
    return text.substr(at, token.size()) == token;
}

} // namespace

std::string formatDateTime(const DateTime& value, std::string_view pattern) {
    struct Token {
        std::string_view name;
        long long field;
        int width;
    };
    // Matching is case-sensitive, so "MM" (month) and "mm" (minute) never clash. A lone "y" or "S"
    // matches no token and is copied as it is, like "/", " " and ":".
    const Token tokens[] = {
        {"yyyy", value.year, 4}, {"SSS", clampedMicroseconds(value) / 1000, 3},
        {"MM", value.month, 2},  {"dd", value.day, 2},
        {"HH", value.hour, 2},   {"mm", value.minute, 2},
        {"ss", value.second, 2},
    };
    std::string out;
    std::size_t at = 0;
    while (at < pattern.size()) {
        const auto token = std::find_if(std::begin(tokens), std::end(tokens), [&](const Token& t) {
            return startsWith(pattern, at, t.name);
        });
        if (token != std::end(tokens)) {
            out += padded(token->field, token->width);
            at += token->name.size();
        } else {
            out += pattern[at++];
        }
    }
    return out;
}

std::string dateText(const DateTime& value) {
    return formatDateTime(value, "dd/MM/yyyy");
}

std::string dateTimeText(const DateTime& value) {
    return formatDateTime(value, "dd/MM/yyyy HH:mm");
}

std::string timeText(const DateTime& value) {
    return formatDateTime(value, "HH:mm");
}

std::string queryDateText(const DateTime& value) {
    return standardText(value, ' ');
}

std::string isoDateTimeText(const DateTime& value) {
    return standardText(value, 'T');
}

std::optional<DateTime> readDateText(std::string_view text) {
    // The shape is checked first: exactly ten characters with slashes at positions 2 and 5, so
    // "5/3/2024" fails here.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') {
        return std::nullopt;
    }
    auto number = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') {
                // -1 marks a non-digit; every real field is non-negative, so the check below needs
                // no other flag.
                return -1;
            }
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    DateTime out;
    out.day = number(0, 2);
    out.month = number(3, 2);
    out.year = number(6, 4);
    // "31/02/2024" passes the shape check but isValidDate rejects it. The time fields keep their
    // defaults, which gives local midnight.
    if (out.day < 0 || out.month < 0 || out.year < 0 ||
        !isValidDate(out.year, out.month, out.day)) {
        return std::nullopt;
    }
    return out;
}

} // namespace pdv::core
