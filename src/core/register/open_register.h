#pragma once

#include <cstdint>
#include <optional>

namespace pdv::core {
class SessionStore;
} // namespace pdv::core

namespace pdv::core::cashier {

// The register open on this station, as the session keeps it under "cashierID" (-1 when none):
// nullopt when the key is missing, not a whole number, or negative.
std::optional<std::int64_t> openRegisterId(const SessionStore& session);

// The station holds `id` as its open register.
void rememberOpenRegister(SessionStore& session, std::int64_t id);

// The station holds no open register ("cashierID" -1).
void forgetOpenRegister(SessionStore& session);

} // namespace pdv::core::cashier
