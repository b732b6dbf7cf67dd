#pragma once

#include "core/print/text_style.h"

#include <string>
#include <string_view>
#include <vector>

namespace pdv::core::print {

// Breaks a printer text (one byte per character) into lines of at most `width` characters:
// at spaces where possible, inside a word only when the word alone is longer than the line.
// An empty text gives one empty line. The lines are views into `text`.
std::vector<std::string_view> wrapText(std::string_view text, std::size_t width);

// The blanks before a text of `length` characters placed in a field of `width` by the
// alignment; a centred text leaves the odd blank on the right.
std::size_t leadingBlanks(std::size_t length, std::size_t width, Align align);

} // namespace pdv::core::print
