/*
 * Checks that realText writes a double as its shortest decimal that reads back exactly, always
 * with a point unless an exponent is needed, and that parseDecimalText accepts a sign, surrounding
 * spaces and exponents but refuses commas, hex, non-finite and out-of-range text.
 */
#include "core/models/field_reader.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

TEST(RealTextTest, ShortestDecimalWithAPoint) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {10.0, "10.0"},
        {12.5, "12.5"},
        {0.0, "0.0"},
        {-5.0, "-5.0"},
        {100000.0, "100000.0"},
        {12345678.9, "12345678.9"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(realText(c.value), c.text);
        // Each text must parse back to the very same double, so 0.1 + 0.2 needs all seventeen
        // digits.
        EXPECT_EQ(parseDecimalText(realText(c.value)), c.value);
    }
}

TEST(ParseDecimalTextTest, AcceptsDecimalsWithAPointOnly) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12.50", 12.5},        {"-3", -3.0},          {"+7.25", 7.25},
        {" 1.5 ", 1.5},         {"1e3", 1000.0},       {"12,50", std::nullopt},
        {"", std::nullopt},     {"abc", std::nullopt}, {"1.2.3", std::nullopt},
        {"nan", std::nullopt},  {"inf", std::nullopt}, {"1e400", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseDecimalText(c.text), c.value);
    }
}

} // namespace
} // namespace pdv::core
