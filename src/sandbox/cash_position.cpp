/*
 * Computes a register's sales total and closing balance, rounding to cents. Example: start 100,
 * sales 50.25, top-ups 20, withdrawals 30 and expenses 10.50 close at 129.75.
 */
#include "sandbox/cash_position.h"

#include "sandbox/money.h"

namespace pdv::sandbox {

PositionFigures computePosition(const PositionInputs& inputs) {
    PositionFigures figures;
    for (const auto& payment : inputs.payments)
        figures.salesTotal += roundCents(payment.total);
    figures.salesTotal = roundCents(figures.salesTotal);
    figures.closing = roundCents(inputs.startAmount + figures.salesTotal + inputs.topUps -
                                 inputs.withdrawals - inputs.expenses);
    return figures;
}

} // namespace pdv::sandbox
