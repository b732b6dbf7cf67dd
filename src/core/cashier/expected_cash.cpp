/*
 * Works out the cash that should be in the drawer from a cashier position, in cents, or nullopt
 * when any figure cannot be read.
 */
#include "core/cashier/expected_cash.h"

#include "core/cashier/cash_texts.h"
#include "core/cashier/position_view.h"
#include "core/sale/payment_figures.h"

namespace pdv::core::cashier {

namespace {

// A figure that may be absent (0) but must be a number when present.
std::optional<Cents> expectedCashFigure(const std::optional<std::string>& text) {
    // An absent figure counts as zero, but a present one that is not a number fails the whole
    // result.
    if (!text)
        return Cents{0};
    const auto amount = readNumberText(*text);
    return amount ? std::optional<Cents>(centsOf(*amount)) : std::nullopt;
}

} // namespace

std::optional<Cents> expectedCash(const PositionCashier& position) {
    const auto start = numberOf(position.startAmount);
    // Unlike expenses and top-ups, withdrawals must always read as a number.
    const auto withdrawals = readNumberText(position.pickup);
    const auto expenses = expectedCashFigure(position.outgoing);
    const auto topUps = expectedCashFigure(position.complement);
    if (!start || !withdrawals || !expenses || !topUps)
        return std::nullopt;
    Cents cashKept = 0;
    // Every method named as cash adds to the total, and any one without a total fails the result.
    for (const MethodTotal& method : methodTotals(position)) {
        if (method.name != cashMethodName)
            continue;
        if (!method.total)
            return std::nullopt;
        cashKept += centsOf(*method.total);
    }
    // For example, a 100.00 start, 50.00 cash, 30.00 withdrawn, 5.00 spent and 10.00 added gives
    // 10000+5000-3000-500+1000 = 12500.
    return centsOf(*start) + cashKept - centsOf(*withdrawals) - *expenses + *topUps;
}

} // namespace pdv::core::cashier
