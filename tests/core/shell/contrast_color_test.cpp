/*
 * Checks the choice of black or white text for a background colour. relativeLuminance gives a
 * WCAG-style luminance, contrastForLuminance turns it into kBlack above 0.179 and kWhite
 * otherwise, and detectLightOrDark chains the two for an ARGB value. It also checks that
 * parseCompanyColor accepts only a '#' followed by six hex digits and returns that colour with a
 * full 0xFF alpha.
 */
#include "core/shell/contrast_color.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(ContrastColor, PicksBlackOnLightAndWhiteOnDark) {
    struct Case {
        Argb background;
        Argb expected;
    };
    const Case cases[] = {
        {0xFF000000, kWhite}, {0xFFFFFFFF, kBlack}, {0xFF00374B, kWhite}, // the program's blue
        {0xFFFFEB3B, kBlack},                                             // yellow
        {0xFF2196F3, kBlack}, // mid blue: luminance ~0.28
        {0xFFD32F2F, kWhite}, // red: luminance ~0.16
    };
    for (const auto& c : cases) {
        EXPECT_EQ(detectLightOrDark(c.background), c.expected) << std::hex << c.background;
    }
}

TEST(ContrastColor, ThresholdIsStrictlyAbove0179) {
    // 0.179 itself still gives white, so the comparison is strict, and a value a hair above it
    // flips to black.
    EXPECT_EQ(contrastForLuminance(0.179), kWhite);
    EXPECT_EQ(contrastForLuminance(0.17900001), kBlack);
    EXPECT_EQ(contrastForLuminance(0.0), kWhite);
    // Grey 117 sits just under the threshold, grey 118 just over it.
    EXPECT_LT(relativeLuminance(0xFF757575), 0.179);
    EXPECT_GT(relativeLuminance(0xFF767676), 0.179);
    // Both greys also go through detectLightOrDark, so the full path agrees with the bare
    // threshold.
    EXPECT_EQ(detectLightOrDark(0xFF757575), kWhite);
    EXPECT_EQ(detectLightOrDark(0xFF767676), kBlack);
}

TEST(ContrastColor, LuminanceFollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(relativeLuminance(0xFF000000), 0.0);
    EXPECT_NEAR(relativeLuminance(0xFFFFFFFF), 1.0, 1e-12);
    EXPECT_NEAR(relativeLuminance(0xFFFF0000), 0.2126, 1e-12);
    EXPECT_NEAR(relativeLuminance(0xFF00FF00), 0.7152, 1e-12);
    // Channel 10/255 = 0.0392 is on the linear side of the 0.03928 knee.
    EXPECT_NEAR(relativeLuminance(0xFF0A0A0A), (10.0 / 255.0) / 12.92, 1e-12);
}

TEST(CompanyColor, ReadsHashAndSixHexDigitsOnly) {
    EXPECT_EQ(parseCompanyColor("#00374B"), 0xFF00374Bu);
    EXPECT_EQ(parseCompanyColor("#ff8800"), 0xFFFF8800u);
    EXPECT_EQ(parseCompanyColor("#000000"), 0xFF000000u);
    // Hex letters of either case are accepted. A leading space, a missing or extra digit, an inner
    // space or a 0x prefix all give nullopt.
    for (const char* bad :
         {"", "#", "00374B", "#00374", "#00374B0", "#GG0000", " #00374B", "0xff00374B", "#00 374B"})
        EXPECT_EQ(parseCompanyColor(bad), std::nullopt) << bad;
}
