/*
 * Converts UTF-8 text into one byte per character for the printer. toPrinterText copies printable
 * ASCII straight through and decodes every other sequence with nextCodePoint, which checks
 * structure, overlong forms, range and surrogates. The decoded character is first mapped from a
 * few typographic forms to ASCII, then whitespace controls become a space, other controls are
 * dropped and code points up to 0xFF are written as their single byte. Malformed input or a
 * character above 0xFF throws ReceiptError.
 */
#include "core/print/printer_text.h"

#include "core/print/receipt_error.h"

#include <cstdint>

namespace pdv::core::print {
namespace {

// Decodes one UTF-8 sequence at `pos`, advancing it; throws on malformed input.
char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    // The lead byte's high bits give the length: 0xxxxxxx one, 110xxxxx two, 1110xxxx three,
    // 11110xxx four; a continuation byte (10xxxxxx) or 0xF8 and above as lead throws.
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    int length = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        throw ReceiptError("Texto com codificação inválida para impressão.");
    }
    // A sequence cut off by the end of the text throws before any byte past the end is read.
    if (pos + length > text.size()) {
        throw ReceiptError("Texto com codificação inválida para impressão.");
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            throw ReceiptError("Texto com codificação inválida para impressão.");
        }
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, "é".
        value = (value << 6) | (next & 0x3F);
    }
    // smallest is indexed by length and rejects overlong forms: C0 80 decodes to 0, below 0x80,
    // and throws.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        throw ReceiptError("Texto com codificação inválida para impressão.");
    }
    pos += length;
    return value;
}

bool isWhitespaceControl(char32_t c) {
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isControl(char32_t c) {
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F);
}

} // namespace

std::string toPrinterText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // Plain ASCII, the common case, skips the decoder.
        const auto byte = static_cast<std::uint8_t>(utf8[pos]);
        // Bytes 0x20 to 0x7E; controls, DEL and every byte of a multibyte sequence go through the
        // decoder.
        if (byte >= 0x20 && byte < 0x7F) {
            out.push_back(static_cast<char>(byte));
            ++pos;
            continue;
        }
        char32_t c = nextCodePoint(utf8, pos);
        // The mapping comes before the range checks, so U+2019 (above 0xFF) becomes an apostrophe
        // instead of throwing.
        switch (c) {
        case U'\u2018':
        case U'\u2019':
            c = U'\'';
            break;
        case U'\u00BB':
            c = U'"';
            break;
        case U'\u00A0':
            c = U' ';
            break;
        case U'\u2022':
            c = U'.';
            break;
        default:
            break;
        }
        // Whitespace controls are tested before isControl, which they also satisfy, so they become
        // a space rather than vanish.
        if (isWhitespaceControl(c)) {
            out.push_back(' ');
        } else if (isControl(c)) {
            continue;
        } else if (c > 0xFF) {
            // The message carries the whole input text so the operator can find the offending
            // value.
            throw ReceiptError("O texto \"" + std::string(utf8) +
                               "\" tem um caractere que a impressora não imprime.");
        } else {
            // Code points 0xA0 to 0xFF equal their ISO 8859-1 byte: U+00E9 is written as 0xE9.
            out.push_back(static_cast<char>(static_cast<std::uint8_t>(c)));
        }
    }
    return out;
}

} // namespace pdv::core::print
