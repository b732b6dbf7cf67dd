#pragma once

#include "core/models/cashier.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace pdv::core::cashier {

// One row of the registers list ("CAIXAS").
struct CashierRowTexts {
    std::string openedAt;    // "Aberto em": dd/MM/yyyy HH:mm
    std::string openedBy;    // "Aberto por"; empty when absent
    std::string startAmount; // "Valor Abertura": "R$" and the Amount, 0 when absent or not a number
    std::string closedAt;    // "Fechado em": "-" while nobody has closed it
    std::string closedBy;    // "Fechado por": "-" when absent
    std::string endAmount;   // "Valor de Fechamento": as the opening amount

    bool operator==(const CashierRowTexts&) const = default;
};
CashierRowTexts cashierRow(const Cashier& cashier);

// The opening amount and the end amount as numbers (0 when absent or not a number), for sorting.
double startAmountOf(const Cashier& cashier);
double endAmountOf(const Cashier& cashier);

// Whether a register was closed: somebody is named as having closed it.
bool isClosed(const Cashier& cashier);

// The reopen button: on the first row only, and only when that register is not the one the session
// holds as open on this station ("cashierID").
bool offersReopen(std::size_t row, const Cashier& cashier,
                  std::optional<std::int64_t> sessionCashierId);

} // namespace pdv::core::cashier
