/*
 * Adds up the cash a drawer should hold, in cents, from a register position. Every figure is read
 * and checked first, and any required figure that cannot be read ends the sum with nullopt before
 * anything is added.
 */
#include "core/register/expected_cash.h"

#include "core/payment/payment_figures.h"
#include "core/register/cash_texts.h"
#include "core/register/position_view.h"

namespace pdv::core::cashier {

namespace {

// A figure that may be absent (0) but must be a number when present.
std::optional<Cents> expectedCashFigure(const std::optional<std::string>& text) {
    if (!text)
        return Cents{0};
    const auto amount = readNumberText(*text);
    return amount ? std::optional<Cents>(centsOf(*amount)) : std::nullopt;
}

} // namespace

std::optional<Cents> expectedCash(const RegisterPosition& position) {
    const auto start = numberOf(position.startAmount);
    const auto withdrawals = readNumberText(position.pickup);
    const auto expenses = expectedCashFigure(position.outgoing);
    const auto topUps = expectedCashFigure(position.complement);
    if (!start || !withdrawals || !expenses || !topUps)
        return std::nullopt;
    Cents cashKept = 0;
    for (const MethodTotal& method : methodTotals(position)) {
        // Only rows named as the cash method count, and several such rows are summed; a cash row
        // without a readable total makes the whole result nullopt.
        if (method.name != cashMethodName)
            continue;
        if (!method.total)
            return std::nullopt;
        cashKept += centsOf(*method.total);
    }
    // Example: opening 100.00, cash 250.50, withdrawals 50.00, expenses 20.00 and top-ups 10.00
    // give 10000 + 25050 - 5000 - 2000 + 1000 = 29050 cents.
    return centsOf(*start) + cashKept - centsOf(*withdrawals) - *expenses + *topUps;
}

} // namespace pdv::core::cashier
