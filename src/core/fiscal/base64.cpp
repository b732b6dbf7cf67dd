/*
 * Encodes bytes as standard-alphabet Base64 with "=" padding, and decodes such text back to bytes.
 * The encoder packs each 3-byte group into a 24-bit number and emits its four 6-bit indices into
 * the alphabet, padding a 1- or 2-byte tail. The decoder looks characters up in a table built from
 * the same alphabet and shifts sextets into a buffer, flushing three bytes per four sextets. It
 * skips whitespace, counts "=", and judges length and padding only once the whole text is read.
 */
#include "core/fiscal/base64.h"

#include <array>
#include <cstdint>

namespace pdv::core {

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte value to its sextet 0..63, or -1 for a byte outside the alphabet, so decoding
// looks a character up with one index.
constexpr std::array<std::int8_t, 256> decodeTable() {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
        // The cast to unsigned char makes bytes above 0x7F index 128..255 instead of going
        // negative.
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    }
    return table;
}

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

} // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    // Each started group of 3 bytes yields 4 characters: 4 bytes give (4+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    const auto at = [&](std::size_t k) {
        // Going through unsigned char keeps a byte like 0xFF at 255, so no sign-extended bits
        // spoil the OR below.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
    };
    for (; i + 3 <= bytes.size(); i += 3) {
        // Bytes 0x01 0x02 0x03 give n = 0x010203, whose sextets are 0, 16, 8 and 3.
        const std::uint32_t n = at(i) << 16 | at(i + 1) << 8 | at(i + 2);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // One byte is 8 bits: two sextets, the second holding its low 2 bits and 4 zero bits.
        const std::uint32_t n = at(i) << 16;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = at(i) << 16 | at(i + 1) << 8;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

std::expected<std::string, std::string> base64Decode(std::string_view text) {
    static constexpr auto table = decodeTable();
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t buffer = 0;
    int held = 0;    // sextets held in buffer
    int symbols = 0; // data characters read
    int padding = 0; // "=" read
    for (const char c : text) {
        if (isSpace(c)) {
            continue;
        }
        // A data character after any "=" fails at the check below, so padding can only trail.
        if (c == '=') {
            ++padding;
            continue;
        }
        const std::int8_t value = table[static_cast<unsigned char>(c)];
        if (value < 0 || padding > 0) {
            return std::unexpected(std::string("Base64 inválido: caractere inesperado"));
        }
        ++symbols;
        buffer = buffer << 6 | static_cast<std::uint32_t>(value);
        if (++held == 4) {
            out += static_cast<char>(buffer >> 16 & 0xFF);
            out += static_cast<char>(buffer >> 8 & 0xFF);
            out += static_cast<char>(buffer & 0xFF);
            buffer = 0;
            held = 0;
        }
    }
    // A lone sextet is 6 bits, too few for a byte.
    if (held == 1) {
        return std::unexpected(std::string("Base64 inválido: comprimento incorreto"));
    }
    // Padding may be left out, but when present it must round the count to a multiple of 4: 2
    // symbols and 2 "=" pass, 2 and 1 fail.
    if (padding > 2 || (padding > 0 && (symbols + padding) % 4 != 0)) {
        return std::unexpected(std::string("Base64 inválido: preenchimento incorreto"));
    }
    // Two sextets are 12 bits and give one byte; three are 18 bits and give two; the leftover low
    // bits are dropped unchecked.
    if (held == 2) {
        out += static_cast<char>(buffer >> 4 & 0xFF);
    } else if (held == 3) {
        out += static_cast<char>(buffer >> 10 & 0xFF);
        out += static_cast<char>(buffer >> 2 & 0xFF);
    }
    return out;
}

} // namespace pdv::core
