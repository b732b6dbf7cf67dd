#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pdv::core {

// A colour as 0xAARRGGBB.
using Argb = std::uint32_t;

inline constexpr Argb kBlack = 0xFF000000;
inline constexpr Argb kWhite = 0xFFFFFFFF;
// The program's own primary colour: the bar colour when a company gives none we can read.
inline constexpr Argb kPrimaryColor = 0xFF00374B;
inline constexpr Argb kDisabledColor = 0xFF999999;

// Relative luminance as WCAG 2.0 defines it, from 0 (black) to 1 (white). Alpha is ignored.
double relativeLuminance(Argb color);

// Black for luminance above 0.179, white for 0.179 or less.
Argb contrastForLuminance(double luminance);

// The colour for content drawn on `background` (`detectLightOrDark`): black or white.
Argb detectLightOrDark(Argb background);

// A company's "#RRGGBB" as an opaque colour; nullopt for any other shape.
std::optional<Argb> parseCompanyColor(std::string_view text);

} // namespace pdv::core
