/*
 * Checks the figures a fiscal document takes from a stored sale. documentPayments fits the sale's
 * payments to the document's total, saleChange gives the change, and comboComponentLines shares a
 * combo's value among its parts. Amounts are compared as Cents through centsOf.
 */
#include "core/sale/sale_line_values.h"

#include <gtest/gtest.h>
#include <numeric>

using namespace pdv::core;

namespace {

// sefazID holds the payment method's code, which each listed payment keeps.
SalePayment paid(const char* code, double amount) {
    return {.amount = amount, .sefazID = code};
}

Sale saleOf(double total, std::vector<SalePayment> payments) {
    Sale sale;
    sale.total = total;
    sale.salePayments = std::move(payments);
    return sale;
}

std::vector<Cents> amounts(const std::vector<SalePayment>& payments) {
    std::vector<Cents> out;
    for (const SalePayment& payment : payments) {
        out.push_back(centsOf(payment.amount));
    }
    return out;
}

} // namespace

TEST(DocumentPayments, AddUpToTheDocumentsTotalPlusTheRealChange) {
    struct Case {
        const char* what;
        Sale sale;
        Cents documentTotal;
        std::vector<Cents> expected;
    };
    const Case cases[] = {
        // Shampoo 39,90 and a service of 45,00 paid with 100,00 in cash: 15,10 of change.
        {"cash over a sale with a service", saleOf(84.9, {paid("1", 100)}), 3990, {5500}},
        {"card and cash, the change from the cash",
         saleOf(84.9, {paid("03", 50), paid("01", 50)}),
         3990,
         {2350, 3150}},
        {"products only, paid exactly", saleOf(39.9, {paid("17", 39.9)}), 3990, {3990}},
        {"products only, cash with change", saleOf(84.9, {paid("01", 100)}), 8490, {10000}},
        {"a payment of 0 is left out",
         saleOf(39.9, {paid("17", 0), paid("01", 39.9)}),
         3990,
         {3990}},
        {"paid less than the document: as paid", saleOf(7.5, {paid("01", 7.49)}), 750, {749}},
    };
    // Each case checks that the listed payments add up to the document's total plus the real
    // change. In the first two that is 39.90 + 15.10 = 55.00, spread over both payments in the
    // second.
    for (const Case& c : cases) {
        const std::vector<SalePayment> listed = documentPayments(c.sale, c.documentTotal);
        EXPECT_EQ(amounts(listed), c.expected) << c.what;
        const Cents sum = std::accumulate(c.expected.begin(), c.expected.end(), Cents{0});
        // The change check applies only when the payments cover the document; paying 7.49 for 7.50
        // lists 7.49 as it is.
        if (sum >= c.documentTotal) {
            EXPECT_EQ(sum - c.documentTotal, saleChange(c.sale)) << c.what << ": vTroco";
        }
    }
    const auto listed = documentPayments(saleOf(84.9, {paid("03", 50), paid("01", 50)}), 3990);
    EXPECT_EQ(listed[0].sefazID, "03") << "each payment keeps its method";
    // 100.00 − 84.90 = 15.10 of change, while 80.00, short of 84.90, gives 0 rather than a
    // negative.
    EXPECT_EQ(saleChange(saleOf(84.9, {paid("01", 100)})), 1510);
    EXPECT_EQ(saleChange(saleOf(84.9, {paid("01", 80)})), 0);
}

TEST(ComboComponentLines, ShareTheCombosValueWhateverTheStoredParts) {
    SaleItem combo{.itemType = "Combo", .price = 70, .qty = 2};
    // Posted before the components were shared: the parts of one combo at the items' prices.
    combo.items = {ComboComponent{.price = 45, .qty = 2, .subtotal = 40},
                   ComboComponent{.price = 35, .qty = 2, .subtotal = 30}};
    // The stored parts, 40 and 30 for one combo, share 2 × 70 = 140 into 80.00 and 60.00, and the
    // catalogue price stays. That gives 2 × 45.00 − 10.00 = 80.00 and 2 × 35.00 − 10.00 = 60.00,
    // with the 10.00 taken as discount.
    const auto lines = comboComponentLines(combo);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (ComponentLine{2000, 4500, 1000, 8000}));
    EXPECT_EQ(lines[1], (ComponentLine{2000, 3500, 1000, 6000}));
    // Posted shared: given back unchanged.
    combo.items = {ComboComponent{.price = 40, .qty = 2, .subtotal = 80},
                   ComboComponent{.price = 30, .qty = 2, .subtotal = 60}};
    // Parts that already add up, 80 + 60 = 140, come back with their own price and no discount.
    EXPECT_EQ(comboComponentLines(combo)[0], (ComponentLine{2000, 4000, 0, 8000}));
    EXPECT_EQ(comboComponentLines(combo)[1], (ComponentLine{2000, 3000, 0, 6000}));
}
