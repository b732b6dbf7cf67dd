#pragma once

#include "core/json.h"
#include "sandbox/sandbox_state.h"

#include <cstdint>
#include <optional>

namespace pdv::sandbox {

// A unit as the client's company record reads it (logo as an address of this server).
core::Json companyJson(SandboxState& state, std::int64_t companyId);
// The units of a user, in the user's order.
core::Json userCompaniesJson(SandboxState& state, std::int64_t userId);
// A user as the professional record reads it.
core::Json professionalJson(SandboxState& state, std::int64_t userId);
// {"id", "name"} of a user, or null.
core::Json userRefJson(SandboxState& state, std::optional<std::int64_t> userId);
std::string userName(Database& db, std::int64_t userId);

} // namespace pdv::sandbox
