/*
 * Checks moneyText and moneyTextWithoutSymbol, which write amounts in the Brazilian form: dot
 * thousands groups, a comma and two decimals. moneyText adds R$ and a no-break space, with any
 * minus placed ahead of the sign.
 */
#include "core/text/money_text.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pdv::core;

namespace {

// The tests write the no-break space as "~" for legibility.
std::string withNbsp(std::string text) {
    // Copies the text byte by byte, putting the UTF-8 no-break space (C2 A0) in place of each
    // tilde.
    std::string out;
    for (char c : text) {
        if (c == '~') {
            out += "\xC2\xA0";
        } else {
            out += c;
        }
    }
    return out;
}

TEST(MoneyText, PtBrCurrencyForm) {
    // A minus appears only when the amount rounds to a nonzero cent: -0.004 shows as zero, while
    // -0.005 shows as -0,01. Non-finite values are named NaN or Infinity after the symbol.
    const std::pair<double, const char*> cases[] = {
        {0, "R$~0,00"},
        {1.5, "R$~1,50"},
        {55.5, "R$~55,50"},
        {999.99, "R$~999,99"},
        {999.995, "R$~1.000,00"},
        {1234.5, "R$~1.234,50"},
        {1234567.891, "R$~1.234.567,89"},
        {100000, "R$~100.000,00"},
        {1.005, "R$~1,00"},
        {-20, "-R$~20,00"},
        {-1234.56, "-R$~1.234,56"},
        {-0.0, "R$~0,00"},
        {-0.004, "R$~0,00"},
        {-0.005, "-R$~0,01"},
        {std::numeric_limits<double>::quiet_NaN(), "R$~NaN"},
        {std::numeric_limits<double>::infinity(), "R$~Infinity"},
        {-std::numeric_limits<double>::infinity(), "-R$~Infinity"},
    };
    for (const auto& [amount, expected] : cases) {
        EXPECT_EQ(moneyText(amount), withNbsp(expected)) << amount;
    }
}

TEST(MoneyText, WithoutSymbol) {
    const std::pair<double, const char*> cases[] = {
        {0, "0,00"},
        {1234.5, "1.234,50"},
        {-1234.5, "-1.234,50"},
        {-0.0001, "0,00"},
        {12, "12,00"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& [amount, expected] : cases) {
        EXPECT_EQ(moneyTextWithoutSymbol(amount), expected) << amount;
    }
}

TEST(MoneyText, HugeAmountsAreGroupedInFull) {
    // 1e300 is written with all its integer digits rather than in exponent form, so its 301 digits
    // need 100 dots.
    const std::string text = moneyTextWithoutSymbol(1e300);
    // 301 integer digits in 101 groups, then ",00".
    EXPECT_EQ(text.size(), 301u + 100u + 3u);
    EXPECT_EQ(text.substr(0, 6), "1.000.");
    EXPECT_EQ(text.substr(text.size() - 3), ",00");
    // The stored double is not exactly 10^300: its last groups carry its binary digits.
    for (std::size_t dot = 1; dot < text.size() - 3; dot += 4) {
        EXPECT_EQ(text[dot], '.') << dot;
    }
    EXPECT_EQ(moneyText(-1e300).substr(0, 6), "-R$\xC2\xA0"
                                              "1");
}

} // namespace
