/*
 * Checks the integer money helpers. decimalUnits turns a double into a whole count of cents or
 * thousandths, rounding the decimal the double stands for half to even. divideHalfEven and
 * scaleHalfEven divide and scale integers with the same tie rule, and centsText and amountOf turn
 * cents back into text and a double.
 */
#include "core/text/money_cents.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pdv::core;

TEST(DecimalUnits, RoundsTheDecimalADoubleStandsForHalfToEven) {
    struct Case {
        double value;
        int decimals;
        std::int64_t expected;
    };
    const Case cases[] = {
        {89.9, 2, 8990},   // stored as 89.900000000000005..., stands for 89.9
        {31.465, 2, 3146}, // stored as 31.464999..., stands for 31.465: half to even
        {31.475, 2, 3148}, // the other way to the even cent
        {1.005, 2, 100},
        {1.015, 2, 102},
        {2.675, 2, 268},
        {0.125, 2, 12},
        {0.135, 2, 14},
        {31.4651, 2, 3147}, // beyond the half: up
        {-31.465, 2, -3146},
        {-0.005, 2, 0},
        {-0.015, 2, -2},
        {0.355, 3, 355},
        {0.3555, 3, 356},
        {1.0005, 3, 1000},
        {12, 2, 1200},
        {0, 2, 0},
        {-0.0, 2, 0},
        {1e-9, 2, 0},
        {123456789.99, 2, 12345678999},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decimalUnits(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals << " places";
    }
    EXPECT_EQ(centsOf(89.9), 8990);
    EXPECT_EQ(thousandthsOf(0.35), 350);
    // NaN gives zero cents, and huge or infinite amounts are held at plus or minus
    // 1'000'000'000'000'000 cents.
    EXPECT_EQ(centsOf(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(centsOf(1e300), 1'000'000'000'000'000) << "held, never wrapped";
    EXPECT_EQ(centsOf(-std::numeric_limits<double>::infinity()), -1'000'000'000'000'000);
}

TEST(DivideHalfEven, TiesGoToTheEvenNeighbourOnBothSides) {
    struct Case {
        std::int64_t numerator, denominator, expected;
    };
    const Case cases[] = {
        {3146500, 1000, 3146},
        {3147500, 1000, 3148},
        {3146501, 1000, 3147},
        {3146499, 1000, 3146},
        {-3146500, 1000, -3146},
        {-3147500, 1000, -3148},
        {5, 10, 0},
        {15, 10, 2},
        {7, 1, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(divideHalfEven(c.numerator, c.denominator), c.expected) << c.numerator;
    }
    // 350 × 8990 / 1000 = 3146.5, a tie, which goes to the even 3146.
    EXPECT_EQ(scaleHalfEven(350, 8990, 1000), 3146);
    EXPECT_EQ(scaleHalfEven(4'000'000'000'000, 4'000'000'000'000, 1000),
              std::numeric_limits<std::int64_t>::max())
        << "a product beyond the type is held at its end";
}

TEST(CentsText, WritesTheExactAmount) {
    EXPECT_EQ(centsText(3146), "31.46");
    EXPECT_EQ(centsText(5), "0.05");
    EXPECT_EQ(centsText(-5), "-0.05");
    EXPECT_EQ(centsText(0), "0.00");
    EXPECT_EQ(centsText(123456789), "1234567.89");
    EXPECT_EQ(amountOf(3146), 31.46);
    // Turning cents into a double and back returns the same count, here 26126.
    EXPECT_EQ(centsOf(amountOf(26126)), 26126);
}
