/*
 * Builds the texts of one row of the registers list from a register record, reads its opening and
 * closing amounts as numbers for sorting, and decides whether that row offers a reopen. cashierRow
 * relies on isClosed to choose between the update time and "-" for the closing column.
 */
#include "core/register/cashier_rows.h"

#include "core/register/cash_texts.h"
#include "core/text/date_text.h"

namespace pdv::core::cashier {

double startAmountOf(const Cashier& cashier) {
    return numberOf(cashier.startAmount).value_or(0.0);
}

double endAmountOf(const Cashier& cashier) {
    return numberOf(cashier.endAmount).value_or(0.0);
}

bool isClosed(const Cashier& cashier) {
    // A closedBy of "-" counts as nobody, so such a register reads as open and its closing time
    // shows "-" rather than updatedAt.
    return cashier.closedBy && *cashier.closedBy != "-";
}

CashierRowTexts cashierRow(const Cashier& cashier) {
    const bool closed = isClosed(cashier);
    return {
        .openedAt = dateTimeText(cashier.createdAt),
        .openedBy = cashier.openedBy.value_or(""),
        .startAmount = prefixedText(startAmountOf(cashier)),
        .closedAt = closed ? dateTimeText(cashier.updatedAt) : "-",
        .closedBy = cashier.closedBy.value_or("-"),
        .endAmount = prefixedText(endAmountOf(cashier)),
    };
}

bool offersReopen(std::size_t row, const Cashier& cashier,
                  std::optional<std::int64_t> sessionCashierId) {
    return row == 0 && cashier.id != sessionCashierId;
}

} // namespace pdv::core::cashier
