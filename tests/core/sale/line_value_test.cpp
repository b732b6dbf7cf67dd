#include "core/sale/line_value.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace pdv::core;

namespace {

// The exact decimal product of a quantity in thousandths and a price in cents is a count of
// hundred-thousandths of a real; to the cent, a tie goes to the even cent.
Cents exactLineCents(std::int64_t thousandths, std::int64_t priceCents) {
    const std::int64_t product = thousandths * priceCents;
    std::int64_t cents = product / 1000;
    const std::int64_t rest = product % 1000;
    if (rest > 500 || (rest == 500 && cents % 2 == 1)) {
        ++cents;
    }
    return cents;
}

} // namespace

TEST(LineValue, WeighedQuantitiesAndPricesMatchTheExactDecimalProduct) {
    struct Case {
        double quantity, price, discount;
        LineValue expected;
    };
    const Case cases[] = {
        {0.350, 89.90, 0, {3146, 0, 3146}}, // 31.465: the tie goes to the even cent
        {0.355, 89.90, 0, {3191, 0, 3191}}, // 31.9145
        {0.375, 89.90, 0, {3371, 0, 3371}}, // 33.7125
        {0.450, 89.90, 0, {4046, 0, 4046}}, // 40.455 -> 40.46 (5 is odd)
        {2, 39.90, 0, {7980, 0, 7980}},
        {1, 45.00, 10, {4500, 1000, 3500}},
        {0.005, 1.00, 0, {0, 0, 0}},
        {0.015, 1.00, 0, {2, 0, 2}},
        {1.005, 10.00, 0, {1005, 0, 1005}},
        {0.333, 3.00, 0, {100, 0, 100}},
        {12.345, 67.89, 1.23, {83810, 123, 83687}}, // 838.10205
        {3, 33.33, 0, {9999, 0, 9999}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lineValue(c.quantity, c.price, c.discount), c.expected)
            << c.quantity << " × " << c.price << " − " << c.discount;
    }
    // Every weight from 1 g to 5 kg at prices that leave ties and near-ties, read from doubles
    // as the cart holds them.
    for (const std::int64_t price : {8990, 5, 1999, 123456, 4500, 3995, 1}) {
        for (std::int64_t grams = 1; grams <= 5000; ++grams) {
            const double quantity = static_cast<double>(grams) / 1000.0;
            const double unitPrice = static_cast<double>(price) / 100.0;
            ASSERT_EQ(lineValue(quantity, unitPrice).value, exactLineCents(grams, price))
                << grams << " g at " << price << " cents";
        }
    }
}

TEST(ComponentPrice, QuantityTimesPriceLessDiscountIsExactlyTheValue) {
    struct Case {
        std::int64_t quantity; // thousandths
        Cents preferred, value;
        ComponentPrice expected;
    };
    const Case cases[] = {
        {1000, 4000, 4000, {4000, 0}},   // the share per unit, as the body posts it
        {1000, 4500, 4000, {4500, 500}}, // a list price above the share: the rest is discount
        {1000, 3000, 3500, {3500, 0}},   // a share above the list price: the share per unit
        {3000, 0, 10000, {3334, 2}},     // 100.00 over 3 units: 33.34 each, 0.02 off
        {6000, 2172, 13030, {2172, 2}},  {0, 2500, 4000, {2500, 0}},
    };
    for (const Case& c : cases) {
        const ComponentPrice price = componentPrice(c.quantity, c.preferred, c.value);
        EXPECT_EQ(price, c.expected) << c.quantity << " " << c.preferred << " " << c.value;
        if (c.quantity > 0) {
            EXPECT_EQ(grossCents(c.quantity, price.unitPrice) - price.discount, c.value);
        }
    }
}

TEST(SplitInProportion, PartsAddUpToTheTotalExactly) {
    EXPECT_EQ(splitInProportion(19980, {7500, 4000}), (std::vector<Cents>{13030, 6950}));
    EXPECT_EQ(splitInProportion(7000, {4000, 3000}), (std::vector<Cents>{4000, 3000}));
    EXPECT_EQ(splitInProportion(100, {1, 1, 1}), (std::vector<Cents>{34, 33, 33}))
        << "the cent left over goes to the first on a tie";
    EXPECT_EQ(splitInProportion(10, {0, 0}), (std::vector<Cents>{5, 5}));
    EXPECT_EQ(splitInProportion(-100, {1, 1, 1}), (std::vector<Cents>{-34, -33, -33}));
    EXPECT_TRUE(splitInProportion(100, {}).empty());
    const std::vector<Cents> parts = splitInProportion(3991, {3990, 0, 1, 2500});
    EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), Cents{0}), 3991);
    EXPECT_EQ(parts[1], 0) << "a weight of 0 takes nothing while others weigh";
}
