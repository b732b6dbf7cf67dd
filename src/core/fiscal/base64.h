#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace pdv::core {

// Base64 of the standard alphabet with "=" padding.
std::string base64Encode(std::string_view bytes);
// Decodes Base64 text into bytes. Line breaks and spaces are skipped; padding may be left out.
// Fails with a message on any other character, misplaced padding or a dangling last character.
std::expected<std::string, std::string> base64Decode(std::string_view text);

} // namespace pdv::core
