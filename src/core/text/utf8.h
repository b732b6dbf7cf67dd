#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// Appends one Unicode code point as UTF-8.
void appendUtf8(std::string& out, char32_t code);

// True when every byte sequence of the text is valid UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);

// Takes each byte as one ISO 8859-1 character and gives the text in UTF-8.
std::string latin1ToUtf8(std::string_view bytes);

// The text of a document returned by a fiscal device: its bytes as they are when they form valid
// UTF-8 (the encoding the CF-e declares), otherwise each byte read as ISO 8859-1. ASCII comes out
// the same either way; accented names are never doubled.
std::string deviceBytesToUtf8(std::string_view bytes);

// The number of characters of a UTF-8 text (bytes that do not continue a sequence).
std::size_t utf8Length(std::string_view text);

// The first `count` characters of a UTF-8 text, never cutting a character in two.
std::string_view utf8Prefix(std::string_view text, std::size_t count);

} // namespace pdv::core
