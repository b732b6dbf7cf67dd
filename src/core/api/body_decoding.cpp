/*
 * Turns a response body into UTF-8 text before it is read as JSON. Form U passes the raw bytes
 * through unchanged. Form D finds the charset parameter of Content-Type and maps its label to one
 * of four charsets, with Latin-1 when the header, the parameter or a known label is missing. It
 * then re-encodes every byte above 0x7F as UTF-8.
 */
#include "core/api/body_decoding.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace pdv::core {

namespace {

// Trims only spaces and tabs, then lowercases each byte, so "  UTF-8 " becomes "utf-8".
std::string lowerTrimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Writes code points below 0x10000 in one to three bytes, which covers every value the decoder
// passes. For example, 0xE9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// windows-1252 at 0x80..0x9F; the five unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 32> windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::optional<std::string> charsetParameter(std::string_view contentType) {
    // Walks the ";"-separated parameters after the media type; the first one named charset wins.
    // For example, `application/json; Charset="UTF-8"` gives "utf-8".
    std::size_t start = contentType.find(';');
    while (start != std::string_view::npos) {
        const std::size_t end = contentType.find(';', start + 1);
        const std::string_view parameter = contentType.substr(
            start + 1, end == std::string_view::npos ? std::string_view::npos : end - start - 1);
        const std::size_t equals = parameter.find('=');
        if (equals != std::string_view::npos &&
            lowerTrimmed(parameter.substr(0, equals)) == "charset") {
            std::string value = lowerTrimmed(parameter.substr(equals + 1));
            // Quotes are stripped after trimming and lowercasing, so the result stays lowercase.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
        // When there is no further ";", end is npos and the loop stops.
        start = end;
    }
    return std::nullopt;
}

std::optional<Charset> charsetByLabel(std::string_view label) {
    const std::string name = lowerTrimmed(label);
    if (name == "utf-8" || name == "utf8") {
        return Charset::Utf8;
    }
    if (name == "iso-8859-1" || name == "iso8859-1" || name == "iso_8859-1" || name == "latin1" ||
        name == "latin-1" || name == "l1" || name == "iso-ir-100" || name == "cp819" ||
        name == "ibm819" || name == "iso_8859-1:1987") {
        return Charset::Latin1;
    }
    if (name == "us-ascii" || name == "ascii" || name == "iso646-us" || name == "us" ||
        name == "ansi_x3.4-1968" || name == "cp367" || name == "ibm367") {
        return Charset::Ascii;
    }
    if (name == "windows-1252" || name == "cp1252" || name == "x-cp1252") {
        return Charset::Windows1252;
    }
    return std::nullopt;
}

Charset charsetForFormD(const HttpResponse& response) {
    const std::optional<std::string> contentType = response.header("Content-Type");
    if (!contentType) {
        // An answer with no Content-Type is read as Latin-1.
        return Charset::Latin1;
    }
    const std::optional<std::string> label = charsetParameter(*contentType);
    if (!label) {
        return Charset::Latin1;
    }
    return charsetByLabel(*label).value_or(Charset::Latin1);
}

std::string decodeToUtf8(std::string_view bytes, Charset charset) {
    if (charset == Charset::Utf8) {
        return std::string(bytes);
    }
    std::string out;
    // Leaves room for bytes above 0x7F growing to two or three bytes.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes below 0x80 are the same in all four charsets.
        if (byte < 0x80) {
            out += c;
        } else if (charset == Charset::Ascii) {
            appendUtf8(out, 0xFFFD);
        } else if (charset == Charset::Windows1252 && byte < 0xA0) {
            appendUtf8(out, windows1252High[byte - 0x80]);
        } else {
            // A Latin-1 byte's value is its code point, so 0xE9 becomes U+00E9.
            appendUtf8(out, byte);
        }
    }
    return out;
}

std::string decodeBody(const HttpResponse& response, BodyForm form) {
    if (form == BodyForm::U) {
        return response.body;
    }
    return decodeToUtf8(response.body, charsetForFormD(response));
}

} // namespace pdv::core
