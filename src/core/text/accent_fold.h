#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// The text lower-cased and stripped of accents, for comparing names typed or spelled differently
// ("São Paulo", "SAO PAULO" and "sao paulo" all give "sao paulo"). Folds the letters of Latin-1
// (À..ÿ, Ç, Ñ) and the combining accents of decomposed text; every other character is kept as
// it is. Bytes that are not valid UTF-8 are kept as they are.
std::string foldAccents(std::string_view text);

// True when both texts are equal once folded.
bool equalFolded(std::string_view left, std::string_view right);

} // namespace pdv::core
