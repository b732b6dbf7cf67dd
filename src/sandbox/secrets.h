#pragma once

#include <string>
#include <string_view>

namespace pdv::sandbox {

// Tokens and passwords never rest in the store in the clear: tokens are kept as their SHA-256
// digest and passwords as salted PBKDF2 hashes.
std::string randomHex(std::size_t bytes);
std::string sha256Hex(std::string_view text);
std::string sha1Hex(std::string_view text); // for the NFC-e QR code hash
std::string hashPassword(std::string_view password, std::string_view salt);
bool sameText(std::string_view a, std::string_view b); // constant-time comparison

} // namespace pdv::sandbox
