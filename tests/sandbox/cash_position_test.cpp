/*
 * Checks the cash register's position arithmetic and how a sale's payments are cut down to its
 * total. computePosition takes a start amount, payments per method and the register's moves, and
 * gives a sales total and a closing figure. netPaymentAmounts takes a sale total, the amounts paid
 * and which of them are cash, and gives what each payment counts for once change is taken out.
 */
#include "sandbox/cash_position.h"
#include "sandbox/sale_store.h"

#include <gtest/gtest.h>

namespace pdv::sandbox {
namespace {

TEST(CashPosition, ClosingIsStartPlusSalesPlusTopUpsMinusWithdrawalsAndExpenses) {
    PositionInputs inputs;
    inputs.startAmount = 150.0;
    inputs.payments = {{1, "Dinheiro", 480.5, 9}, {2, "Cartão de Crédito", 512.8, 4}};
    inputs.expenses = 18.5;
    inputs.withdrawals = 300.0;
    inputs.topUps = 50.0;
    // Sales are 480.5 + 512.8 = 993.3, and the closing is 150 + 993.3 + 50 − 300 − 18.5 = 874.8.
    // Default inputs close at zero.
    PositionFigures figures = computePosition(inputs);
    EXPECT_DOUBLE_EQ(figures.salesTotal, 993.3);
    EXPECT_DOUBLE_EQ(figures.closing, 874.8);
    EXPECT_DOUBLE_EQ(computePosition(PositionInputs{}).closing, 0.0);
}

// Adding 0.1 a thousand times in plain doubles ends slightly below 100, by more than
// EXPECT_DOUBLE_EQ's few units in the last place. This passes only if computePosition sums without
// building up that error.
TEST(CashPosition, CentsDoNotDriftOverManySales) {
    PositionInputs inputs;
    for (int i = 0; i < 1000; ++i)
        inputs.payments.push_back({1, "Dinheiro", 0.1, 1});
    EXPECT_DOUBLE_EQ(computePosition(inputs).salesTotal, 100.0);
}

struct ChangeCase {
    const char* name;
    double total;
    std::vector<double> amounts;
    std::vector<bool> cash;
    std::vector<double> expected;
};

// The excess paid comes off cash payments, starting with the last one. For "card then cash", 170
// is paid against 150, so the 20 comes off the 70 in cash. For "change larger than last cash", 25
// is paid against 10: the last 5 goes to 0 and the other 10 comes off the first 20. With no cash,
// the last payment takes the cut. An underpaid sale is left as paid.
TEST(CashPosition, ChangeComesOutOfCashPaymentsFromTheLast) {
    const ChangeCase cases[] = {
        {"exact", 80.0, {80.0}, {true}, {80.0}},
        {"cash change", 80.0, {100.0}, {true}, {80.0}},
        {"card then cash", 150.0, {100.0, 70.0}, {false, true}, {100.0, 50.0}},
        {"two cash", 30.0, {20.0, 20.0}, {true, true}, {20.0, 10.0}},
        {"change larger than last cash", 10.0, {20.0, 5.0}, {true, true}, {10.0, 0.0}},
        {"no cash", 90.0, {50.0, 50.0}, {false, false}, {50.0, 40.0}},
        {"underpaid (general discount)", 95.0, {85.0}, {true}, {85.0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(netPaymentAmounts(c.total, c.amounts, c.cash), c.expected) << c.name;
}

} // namespace
} // namespace pdv::sandbox
