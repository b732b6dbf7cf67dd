/*
 * Picks black or white content for a background colour by its WCAG relative luminance, and reads a
 * company's hex colour text into an opaque ARGB value.
 */
#include "core/shell/contrast_color.h"

#include <cmath>

namespace pdv::core {

namespace {

double linearChannel(unsigned value) {
    const double c = value / 255.0;
    // The WCAG 2.0 curve that turns an sRGB channel from 0..255 into linear light from 0 to 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

double relativeLuminance(Argb color) {
    const double r = linearChannel((color >> 16) & 0xFF);
    const double g = linearChannel((color >> 8) & 0xFF);
    const double b = linearChannel(color & 0xFF);
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

Argb contrastForLuminance(double luminance) {
    // For example, kPrimaryColor 0xFF00374B has a luminance of about 0.032, so content on it is
    // white; white has 1.0 and gets black.
    return luminance > 0.179 ? kBlack : kWhite;
}

Argb detectLightOrDark(Argb background) {
    return contrastForLuminance(relativeLuminance(background));
}

std::optional<Argb> parseCompanyColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    Argb rgb = 0;
    for (char c : text.substr(1)) {
        const int digit = hexDigit(c);
        if (digit < 0)
            return std::nullopt;
        rgb = (rgb << 4) | static_cast<Argb>(digit);
    }
    // "#00374b" gives 0xFF00374B, while three- or eight-digit forms fail the length check. The six
    // digits fill the low 24 bits, and the top byte is set to full alpha.
    return 0xFF000000u | rgb;
}

} // namespace pdv::core
