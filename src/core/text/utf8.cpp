/*
 * Encodes code points as UTF-8, validates byte sequences, and counts and cuts text by characters.
 * deviceBytesToUtf8 combines the validator with the Latin-1 converter, so text arriving in either
 * encoding comes out as UTF-8. Counting and cutting look only at whether a byte continues a
 * sequence, so they expect text that is already UTF-8.
 */
#include "core/text/utf8.h"

#include <cstdint>

namespace pdv::core {

void appendUtf8(std::string& out, char32_t code) {
    // The range picks the length: below 0x80 one byte, below 0x800 two, below 0x10000 three,
    // otherwise four. For 0xE9 the lead is 0xC0|3 = 0xC3 and the next byte is 0x80|0x29 = 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        // The lead byte's top bits give the sequence length; a continuation byte in lead position,
        // or 0xF8 and above, falls to the last branch and fails.
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is invalid.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80. The other tests
        // reject values beyond U+10FFFF and surrogate halves.
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    // Each byte at or above 0x80 becomes two, so the reserve allows a quarter of the bytes to be
    // non-ASCII before the string grows.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        appendUtf8(out, static_cast<unsigned char>(c));
    }
    return out;
}

std::string deviceBytesToUtf8(std::string_view bytes) {
    // Valid UTF-8 passes through untouched, so text that is already UTF-8 is not converted a
    // second time.
    return isValidUtf8(bytes) ? std::string(bytes) : latin1ToUtf8(bytes);
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string_view utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The view is cut at the first byte of character count + 1: "aéb" with count 2 stops
            // at 'b' and gives "aé". A count of 0 gives an empty view; a count at or past the
            // length gives the whole text.
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

} // namespace pdv::core
