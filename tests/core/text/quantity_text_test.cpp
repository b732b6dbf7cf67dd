/*
 * Checks quantityText, which writes up to three decimals and drops trailing zeros, and weightText,
 * which always writes three; both use dot grouping and a decimal comma. Rounding follows the
 * stored double, so 2.0005 goes up, and values that round to zero lose their minus sign.
 */
#include "core/text/quantity_text.h"

#include <gtest/gtest.h>
#include <limits>

using namespace pdv::core;

TEST(QuantityText, WritesCountsAndStockInTheBrazilianForm) {
    const struct {
        double value;
        const char* quantity;
        const char* weight;
    } cases[] = {
        {1.0, "1", "1,000"},
        {0.35, "0,35", "0,350"},
        {4.65, "4,65", "4,650"},
        {0.75, "0,75", "0,750"},
        {12.0, "12", "12,000"},
        {1234.5, "1.234,5", "1.234,500"},
        {1234567.0, "1.234.567", "1.234.567,000"},
        {100.0, "100", "100,000"},
        {0.1 + 0.2, "0,3", "0,300"}, // 0.30000000000000004
        {2.0004, "2", "2,000"},
        {2.0005, "2,001", "2,001"}, // stored as 2.000500000000000078...
        {0.0, "0", "0,000"},
        {-0.0, "0", "0,000"},
        {-0.0001, "0", "0,000"},
        {-1500.25, "-1.500,25", "-1.500,250"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(quantityText(c.value), c.quantity) << c.value;
        EXPECT_EQ(weightText(c.value), c.weight) << c.value;
    }
}

TEST(QuantityText, NamesValuesThatAreNoNumber) {
    // Non-finite values are named rather than formatted.
    EXPECT_EQ(quantityText(std::numeric_limits<double>::quiet_NaN()), "NaN");
    EXPECT_EQ(quantityText(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(weightText(-std::numeric_limits<double>::infinity()), "-Infinity");
}
