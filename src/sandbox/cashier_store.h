#pragma once

#include "core/json.h"
#include "sandbox/cash_position.h"
#include "sandbox/sandbox_state.h"

#include <cstdint>
#include <optional>

namespace pdv::sandbox {

// Registers belong to a unit and to the operator who opened them: each operator has at most
// one open register per unit.
std::optional<std::int64_t> openCashierOf(Database& db, std::int64_t companyId,
                                          std::int64_t userId);
std::int64_t openCashier(Database& db, std::int64_t companyId, std::int64_t userId,
                         double startAmount, std::int64_t now);
// Closes the operator's open register with the amounts given; 422 when none is open.
void closeCashier(Database& db, std::int64_t companyId, std::int64_t userId, double endAmount,
                  double deposit, std::int64_t now);
// Reopens the operator's most recently closed register; 422 when one is open or none closed.
std::int64_t reopenCashier(Database& db, std::int64_t companyId, std::int64_t userId,
                           std::int64_t now);
// Records a withdrawal, top-up or expense in the operator's open register.
void recordEntry(Database& db, std::int64_t companyId, std::int64_t userId, std::int64_t categoryId,
                 const std::string& description, double amount, std::int64_t now);

PositionInputs positionInputs(Database& db, std::int64_t cashierId);
core::Json positionJson(SandboxState& state, std::int64_t companyId, std::int64_t cashierId);
core::Json cashierListJson(SandboxState& state, std::int64_t companyId);
core::Json cashierEntriesJson(SandboxState& state, std::int64_t companyId, std::int64_t cashierId);

} // namespace pdv::sandbox
