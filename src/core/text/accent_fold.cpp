#include "core/text/accent_fold.h"

#include "core/text/utf8.h"

#include <cstdint>

namespace pdv::core {

namespace {

// Base letters of U+00C0..U+00FF, lower case; '\0' where the character is not a letter with an
// accent to drop (×, ÷) or has no single base letter (Æ, Ð, Þ, ß, æ, ð, þ).
constexpr char kLatin1Base[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // C0..CF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   0,   // D0..DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0..EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   'o', 'u', 'u', 'u', 'u', 'y', 0,   'y', // F0..FF
};

// The length of the UTF-8 sequence starting at `i` and its code point; 0 when it is not valid.
std::size_t decode(std::string_view text, std::size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    if (length == 1) {
        code = lead;
        return 1;
    }
    if (!isValidUtf8(text.substr(i, length)))
        return 0;
    code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    return length;
}

} // namespace

std::string foldAccents(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        const std::size_t length = decode(text, i, code);
        if (length == 0) { // not UTF-8: kept as it is
            out.push_back(text[i]);
            ++i;
            continue;
        }
        if (code >= U'A' && code <= U'Z') {
            out.push_back(static_cast<char>(code - U'A' + U'a'));
        } else if (code >= 0xC0 && code <= 0xFF && kLatin1Base[code - 0xC0] != 0) {
            out.push_back(kLatin1Base[code - 0xC0]);
        } else if (code >= 0x0300 && code <= 0x036F) {
            // a combining accent of decomposed text: dropped
        } else {
            out.append(text.substr(i, length));
        }
        i += length;
    }
    return out;
}

bool equalFolded(std::string_view left, std::string_view right) {
    return foldAccents(left) == foldAccents(right);
}

} // namespace pdv::core
