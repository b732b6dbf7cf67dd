/*
 * Builds random sale attempt keys and checks whether a text can be one. Sixteen random bytes get
 * their version and variant bits, then are written as lower-case hexadecimal with hyphens.
 */
#include "core/sale/sale_attempt.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pdv::core {

namespace {

// One random byte; a source that strays outside [0, 1) is held to it.
std::uint8_t randomByte(RandomSource& random) {
    // The upper bound is the largest double below 1, so unit × 256 stays below 256 and the cast
    // gives 0 to 255.
    const double unit = std::clamp(random.nextUnit(), 0.0, 0x1.fffffffffffffp-1);
    return static_cast<std::uint8_t>(unit * 256);
}

} // namespace

std::string newSaleAttemptKey(RandomSource& random) {
    std::array<std::uint8_t, 16> bytes{};
    for (auto& byte : bytes) {
        byte = randomByte(random);
    }
    // Only the low four bits survive, so a drawn 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the RFC 4122 variant
    constexpr std::string_view digits = "0123456789abcdef";
    std::string key;
    key.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            key += '-';
        }
        key += digits[bytes[i] >> 4];
        key += digits[bytes[i] & 0x0F];
    }
    return key;
}

bool isSaleAttemptKey(std::string_view text) {
    return !text.empty() && text.size() <= 64 && std::ranges::all_of(text, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_';
    });
}

} // namespace pdv::core
