#pragma once

#include "core/models/register_position.h"
#include "core/text/money_cents.h"

#include <optional>

namespace pdv::core::cashier {

// The cash the drawer should hold, in cents: the opening amount, plus the cash kept from sales,
// less withdrawals ("pickup") and expenses ("outgoing"), plus top-ups ("complement").
//
// The cash kept is the total of the position's "Dinheiro" payment row(s): the backend gives each
// method's total net of the change handed back, so that total is the cash payments less the
// change. Entries (withdrawals, top-ups, expenses) are cash movements. Card and other methods
// are in the closing value but never in the drawer.
//
// An absent expense, top-up or cash row counts as 0; a figure present but not a number (or an
// absent opening amount) gives nullopt: nobody counts the drawer against a guess.
std::optional<Cents> expectedCash(const RegisterPosition& position);

inline constexpr const char* expectedCashLabel = "Dinheiro esperado no caixa:";

} // namespace pdv::core::cashier
