/*
 * Fixed-width text helpers for receipt columns. wrapText splits a one-byte-per-character text into
 * views no wider than a column. leadingBlanks gives the padding an alignment needs.
 */
#include "core/print/column_text.h"

namespace pdv::core::print {

std::vector<std::string_view> wrapText(std::string_view text, std::size_t width) {
    // A zero width returns the text whole instead of splitting it forever.
    if (text.size() <= width || width == 0) {
        return {text};
    }
    std::vector<std::string_view> lines;
    std::size_t lineStart = 0; // start of the line being filled, in `text`
    std::size_t lineEnd = 0;   // one past its last word
    bool lineEmpty = true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && text[pos] == ' ') {
            ++pos;
        }
        if (pos == text.size()) {
            break;
        }
        std::size_t wordStart = pos;
        const std::size_t wordEnd = std::min(text.find(' ', pos), text.size());
        pos = wordEnd;
        // The word joins when the span from the line's start to the word's end fits. Width 10 on
        // "ab cd efghijklmnop" keeps "ab cd", then flushes it because "efghijklmnop" needs 12.
        if (!lineEmpty && wordEnd - lineStart <= width) {
            lineEnd = wordEnd; // the word joins the line with the blanks before it
            continue;
        }
        if (!lineEmpty) {
            lines.push_back(text.substr(lineStart, lineEnd - lineStart));
        }
        // A word longer than the width is cut into width-sized pieces: "efghijklmn" is pushed and
        // "op" starts the next line.
        while (wordEnd - wordStart > width) {
            lines.push_back(text.substr(wordStart, width));
            wordStart += width;
        }
        lineStart = wordStart;
        lineEnd = wordEnd;
        lineEmpty = false;
    }
    // A text of only spaces, longer than the width, reaches here with no lines and gives one empty
    // view.
    if (!lineEmpty || lines.empty()) {
        lines.push_back(text.substr(lineStart, lineEnd - lineStart));
    }
    return lines;
}

std::size_t leadingBlanks(std::size_t length, std::size_t width, Align align) {
    if (length >= width || align == Align::Left) {
        return 0;
    }
    // Centring puts the smaller half on the left: length 5 in width 10 gives 2 blanks before and 3
    // after.
    return align == Align::Right ? width - length : (width - length) / 2;
}

} // namespace pdv::core::print
