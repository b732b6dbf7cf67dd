/*
 * Keeps the station's open register in the session under cashierID: it stores an id, stores the
 * noneOpen marker to clear it, and reads the id back.
 */
#include "core/register/open_register.h"

#include "core/models/cashier.h"
#include "core/session/session_keys.h"
#include "core/session/session_store.h"

namespace pdv::core::cashier {

std::optional<std::int64_t> openRegisterId(const SessionStore& session) {
    const auto stored = session.readInt(session_keys::cashierID);
    // A missing key and any negative stored value both read as no open register.
    if (!stored || *stored < 0)
        return std::nullopt;
    return stored;
}

void rememberOpenRegister(SessionStore& session, std::int64_t id) {
    session.write(session_keys::cashierID, Json(id));
}

void forgetOpenRegister(SessionStore& session) {
    session.write(session_keys::cashierID, Json(CheckCashier::noneOpen));
}

} // namespace pdv::core::cashier
