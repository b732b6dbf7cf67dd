/*
 * Folds UTF-8 text for case- and accent-insensitive matching: two-byte sequences starting with
 * 0xC3 are replaced through a table by one ASCII byte, ASCII capitals are lowered, and every other
 * byte is copied unchanged.
 */
#include "sandbox/text_fold.h"

namespace pdv::sandbox {

namespace {

// Base letter of the Latin-1 letters U+00C0..U+00FF (second byte of their UTF-8 form minus 0x80).
char baseOf(unsigned char low) {
    static const char kBase[] = "aaaaaaaceeeeiiiidnooooo*ouuuuyts"
                                "aaaaaaaceeeeiiiidnooooo/ouuuuyty";
    // Callers pass only 0x80..0xBF, so the index stays within the table's 64 characters.
    return kBase[low - 0x80];
}

} // namespace

std::string foldText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0xBF) {
                out.push_back(baseOf(next));
                ++i;
                continue;
            }
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a')
                                           : static_cast<char>(c));
    }
    return out;
}

bool containsFolded(std::string_view haystack, std::string_view needle) {
    // Both sides go through the same folding, and each call folds both strings anew.
    return foldText(haystack).find(foldText(needle)) != std::string::npos;
}

} // namespace pdv::sandbox
