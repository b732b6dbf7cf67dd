#pragma once

#include <string>
#include <string_view>

namespace pdv::sandbox {

// Lower case without accents ("Óleo de Côco" -> "oleo de coco"), for searches.
std::string foldText(std::string_view text);
// True when `needle` (folded) occurs in `haystack` (folded); an empty needle matches.
bool containsFolded(std::string_view haystack, std::string_view needle);

} // namespace pdv::sandbox
