/*
 * Checks expectedCash, the cash the drawer should hold, in cents. It is the opening amount plus
 * cash payment rows (named "Dinheiro"), minus pickup and outgoing, plus complement. Absent entries
 * count as zero, while a value that is present but cannot be read, or a missing opening amount,
 * makes the whole result nullopt.
 */
#include "core/register/expected_cash.h"

#include <gtest/gtest.h>

namespace pdv::core::cashier {
namespace {

// Fixes outgoing at 20.10, pickup at 100.00 and complement at 30.05, so the cases differ only in
// payments and opening amount unless they change a field afterwards.
RegisterPosition position(Json payments, std::optional<std::string> start = "150.00") {
    RegisterPosition p;
    p.startAmount = std::move(start);
    p.outgoing = "20.10";
    p.pickup = "100.00";
    p.complement = "30.05";
    p.closing = "999.99"; // never read: it holds the card sales too
    p.payments = std::move(payments);
    return p;
}

// total can be a number, a numeric string or null, which tests each way a cash row can arrive.
Json method(const char* name, Json total) {
    return Json{{"name", name}, {"total", std::move(total)}};
}

TEST(ExpectedCash, OpeningPlusCashKeptLessWithdrawalsAndExpensesPlusTopUps) {
    struct Case {
        const char* what;
        RegisterPosition position;
        std::optional<Cents> expected;
    };
    const Json cardsAndCash = Json::array(
        {method("Cartão de Crédito", "512.80"), method("Dinheiro", "289.89"), method("PIX", 90)});
    // Worked number: 150.00 + 0.10 - 0.20 = 149.90, so 14990, with outgoing and complement reset
    // to absent.
    RegisterPosition noEntries = position(Json::array({method("Dinheiro", 0.1)}));
    noEntries.outgoing.reset();
    noEntries.complement.reset();
    noEntries.pickup = "0.2";
    RegisterPosition unreadablePickup = position(cardsAndCash);
    unreadablePickup.pickup = "null";
    RegisterPosition unreadableExpense = position(cardsAndCash);
    unreadableExpense.outgoing = "abc";
    // No cash sales: 150.00 - 100.00 - 20.10 + 30.05 = 59.95. Two cash rows add 15.00 for 74.95.
    // The short drawer gives 0 - 100.00 - 20.10 + 30.05 = -90.05.
    const std::vector<Case> cases = {
        // 150.00 + 289.89 - 100.00 - 20.10 + 30.05; the card and PIX totals stay out.
        {"cash among cards", position(cardsAndCash), 34984},
        {"no cash sales", position(Json::array({method("PIX", "40.00")})), 5995},
        {"two cash rows",
         position(Json::array({method("Dinheiro", "10.00"), method("Dinheiro", 5)})), 7495},
        {"absent entries count as 0", noEntries, 14990},
        {"cash row without a number", position(Json::array({method("Dinheiro", nullptr)})),
         std::nullopt},
        {"no opening amount", position(cardsAndCash, std::nullopt), std::nullopt},
        {"unreadable withdrawals", unreadablePickup, std::nullopt},
        {"unreadable expenses", unreadableExpense, std::nullopt},
        // More taken out than came in: the figure goes below 0 rather than hiding it.
        {"short drawer", position(Json::array(), "0"), -9005},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expectedCash(c.position), c.expected) << c.what;
}

} // namespace
} // namespace pdv::core::cashier
