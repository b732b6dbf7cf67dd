#pragma once

#include <array>
#include <string_view>

namespace kavrin::satemu {

// SHA-256 of the given bytes: OpenSSL's on Linux, Windows CNG's on Windows.
std::array<unsigned char, 32> sha256(std::string_view bytes);

} // namespace kavrin::satemu
