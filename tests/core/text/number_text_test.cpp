/*
 * Checks the plain number texts. fixedText writes a double with a fixed count of decimals, as
 * printf's %.*f does, and fixedCommaText does the same with a decimal comma. plainText gives the
 * shortest form that reads back, digitsOnly keeps only ASCII digits, and roundToCents and
 * roundToDecimals round from the exact binary value.
 */
#include "core/text/number_text.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace pdv::core;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

TEST(FixedText, RoundsTheStoredValueAsPrintfDoes) {
    const FixedCase cases[] = {
        {1.5, 2, "1.50"},   {10, 2, "10.00"},     {1, 4, "1.0000"},
        {1.005, 2, "1.00"}, {1.015, 2, "1.01"},   {2.675, 2, "2.67"},
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"},   {-1.5, 2, "-1.50"},
        {-0.0, 2, "-0.00"}, {-0.001, 2, "-0.00"}, {123456.789, 0, "123457"},
        {0.5, 0, "0"},      {1.5, 0, "2"},        {0.1, 20, "0.10000000000000000555"},
        {nan, 2, "NaN"},    {inf, 2, "Infinity"}, {-inf, 4, "-Infinity"},
        {2.5, -3, "2"},
    };
    for (const auto& c : cases) {
        char reference[64];
        // For finite values and non-negative decimals, fixedText is also compared with snprintf
        // itself, so both agree with the C library.
        if (std::isfinite(c.value) && c.decimals >= 0) {
            std::snprintf(reference, sizeof reference, "%.*f", c.decimals, c.value);
            EXPECT_EQ(fixedText(c.value, c.decimals), reference) << c.value;
        }
        // Non-finite values become NaN or plus or minus Infinity. Negative decimals act as zero,
        // so 2.5 gives "2", the exact tie going to the even digit.
        EXPECT_EQ(fixedText(c.value, c.decimals), c.expected) << c.value << " n=" << c.decimals;
    }
}

TEST(FixedText, HugeValuesAreWrittenInFull) {
    const std::string text = fixedText(1e300, 2);
    // No exponent form is used: 1e300 has 301 integer digits plus ".00", and the largest double
    // has 309 digits after its minus.
    EXPECT_EQ(text.size(), 301u + 3u);
    EXPECT_EQ(text.substr(0, 4), "1000");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
    EXPECT_EQ(fixedText(-std::numeric_limits<double>::max(), 2).size(), 1u + 309u + 3u);
}

TEST(FixedCommaText, UsesTheDecimalComma) {
    EXPECT_EQ(fixedCommaText(55.5, 2), "55,50");
    EXPECT_EQ(fixedCommaText(-20, 2), "-20,00");
    EXPECT_EQ(fixedCommaText(1.5, 3), "1,500");
    EXPECT_EQ(fixedCommaText(nan, 2), "NaN");
}

TEST(PlainText, ShortestTextThatReadsBack) {
    // A whole double keeps its ".0", while very large or tiny values switch to exponent form.
    const std::pair<double, const char*> cases[] = {
        {10, "10.0"},
        {12.5, "12.5"},
        {0, "0.0"},
        {-0.0, "-0.0"},
        {-3, "-3.0"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {25, "25.0"},
        {1e300, "1e+300"},
        {5e-324, "5e-324"},
        {nan, "NaN"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(plainText(value), expected) << expected;
    }
    // Integers print without a decimal part, even 2^53 + 1, which a double cannot hold; a float
    // prints like a double.
    EXPECT_EQ(plainText(std::int64_t{12}), "12");
    EXPECT_EQ(plainText(std::int64_t{-7}), "-7");
    EXPECT_EQ(plainText(12), "12");
    EXPECT_EQ(plainText(9007199254740993LL), "9007199254740993");
    EXPECT_EQ(plainText(12.0f), "12.0");
}

TEST(DigitsOnly, KeepsAsciiDigitsAlone) {
    EXPECT_EQ(digitsOnly("11.222.333/0001-81"), "11222333000181");
    EXPECT_EQ(digitsOnly("R$ 1.234,56"), "123456");
    EXPECT_EQ(digitsOnly(""), "");
    EXPECT_EQ(digitsOnly("abc"), "");
    // Non-ASCII digits (Arabic-Indic, full-width) are not decimal digits here.
    EXPECT_EQ(digitsOnly("\xD9\xA1\xEF\xBC\x92"
                         "3"),
              "3");
}

TEST(RoundToCents, CorrectlyRoundedFromTheBinaryValue) {
    // Values are rounded from their stored binary value, so 1.005, stored just below the half,
    // goes down, and 0.1 + 0.2 comes to exactly 0.3.
    const std::pair<double, double> cases[] = {
        {1.005, 1.00}, {1.015, 1.01},  {2.675, 2.67}, {0.125, 0.12},    {10.0, 10.0},
        {3.333, 3.33}, {-1.005, -1.0}, {-2.5, -2.5},  {0.1 + 0.2, 0.3},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(roundToCents(value), expected) << value;
    }
}

TEST(RoundToCents, FloatingLeftoversNextToZeroBecomeZero) {
    // 0.3 - 0.1 - 0.2 leaves a tiny nonzero remainder, which roundToCents must turn into zero.
    double due = 0.3;
    for (double paid : {0.1, 0.2}) {
        due -= paid;
    }
    EXPECT_NE(due, 0.0);
    EXPECT_EQ(roundToCents(due), 0.0);
    EXPECT_LE(roundToCents(due), 0.0);
}

TEST(RoundToCents, NonFiniteAndHugeValuesPassThrough) {
    EXPECT_TRUE(std::isnan(roundToCents(nan)));
    EXPECT_EQ(roundToCents(inf), inf);
    EXPECT_EQ(roundToCents(-inf), -inf);
    // A value too large to have a cent part comes back unchanged; roundToDecimals takes the number
    // of places as its second argument.
    EXPECT_EQ(roundToCents(1e300), 1e300);
    EXPECT_EQ(roundToDecimals(1.0005, 3), 1.0);
}

} // namespace
