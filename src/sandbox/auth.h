#pragma once

#include "sandbox/database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::sandbox {

struct Caller;

// The caller behind a bare token and a unit id header, when the token is known and the unit is
// one of that user's.
std::optional<Caller> authenticate(Database& db, const std::string& token,
                                   const std::string& companyHeader);

// A fresh token for the user, bound to the unit; only its digest is stored.
std::string issueToken(Database& db, std::int64_t userId, std::int64_t companyId);

bool userBelongsTo(Database& db, std::int64_t userId, std::int64_t companyId);

// Ends every token of the user but the one given (the token of the request that changed the
// password keeps its session; every other sign-in ends).
void endOtherTokens(Database& db, std::int64_t userId, const std::string& keptToken);

// A new salt and the hash of the password under it.
struct PasswordRecord {
    std::string salt;
    std::string hash;
};
PasswordRecord makePasswordRecord(const std::string& password);
bool passwordMatches(Database& db, std::int64_t userId, const std::string& password);
void setPassword(Database& db, std::int64_t userId, const std::string& password);

} // namespace pdv::sandbox
