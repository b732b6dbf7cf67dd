/*
 * Handles sign-in state. Bearer tokens are stored only as their sha256Hex digest and bound to a
 * user, and passwords are kept as a salted hash on the user row. authenticate accepts a request
 * only when the token's digest is known and the unit header names a unit the user belongs to. New
 * tokens come from randomHex, and each password record pairs a fresh salt with hashPassword's
 * output.
 */
#include "sandbox/auth.h"

#include "sandbox/router.h"
#include "sandbox/secrets.h"
#include "sandbox/time_text.h"

#include <charconv>

namespace pdv::sandbox {

std::optional<Caller> authenticate(Database& db, const std::string& token,
                                   const std::string& companyHeader) {
    // An empty token, or the literal text "null", is refused before any lookup.
    if (token.empty() || token == "null")
        return std::nullopt;
    std::int64_t companyId = 0;
    // The unit header must parse whole as an integer: "12" passes, while "", "12a" and " 12" fail
    // because from_chars must consume every character.
    auto [end, error] = std::from_chars(companyHeader.data(),
                                        companyHeader.data() + companyHeader.size(), companyId);
    if (error != std::errc() || end != companyHeader.data() + companyHeader.size())
        return std::nullopt;
    // Only digests are stored, so the incoming token is hashed the same way before the lookup.
    auto statement = db.prepare("SELECT user_id FROM tokens WHERE digest = ?");
    statement.bind(1, sha256Hex(token));
    if (!statement.step())
        return std::nullopt;
    std::int64_t userId = statement.integer(0);
    // The user must belong to the unit named in the header.
    if (!userBelongsTo(db, userId, companyId))
        return std::nullopt;
    return Caller{userId, companyId};
}

std::string issueToken(Database& db, std::int64_t userId, std::int64_t companyId) {
    std::string token = randomHex(24);
    db.run("INSERT INTO tokens (digest, user_id, company_id, created_at) VALUES (?, ?, ?, ?)",
           {sha256Hex(token), userId, companyId, nowMs()});
    return token;
}

// Deletes every token of the user whose digest differs from the kept token's digest, so only that
// session survives.
void endOtherTokens(Database& db, std::int64_t userId, const std::string& keptToken) {
    db.run("DELETE FROM tokens WHERE user_id = ? AND digest <> ?", {userId, sha256Hex(keptToken)});
}

bool userBelongsTo(Database& db, std::int64_t userId, std::int64_t companyId) {
    auto statement =
        db.prepare("SELECT 1 FROM user_companies WHERE user_id = ? AND company_id = ?");
    statement.bind(1, userId).bind(2, companyId);
    return statement.step();
}

PasswordRecord makePasswordRecord(const std::string& password) {
    PasswordRecord record;
    record.salt = randomHex(16);
    record.hash = hashPassword(password, record.salt);
    return record;
}

// Returns false for an unknown user. Otherwise it rehashes the given password with the stored salt
// and compares the result with the stored hash through sameText.
bool passwordMatches(Database& db, std::int64_t userId, const std::string& password) {
    auto statement = db.prepare("SELECT password_salt, password_hash FROM users WHERE id = ?");
    statement.bind(1, userId);
    if (!statement.step())
        return false;
    return sameText(hashPassword(password, statement.text(0)), statement.text(1));
}

// Each call makes a new salt, so setting the same password twice stores different hashes.
void setPassword(Database& db, std::int64_t userId, const std::string& password) {
    PasswordRecord record = makePasswordRecord(password);
    db.run("UPDATE users SET password_salt = ?, password_hash = ? WHERE id = ?",
           {record.salt, record.hash, userId});
}

} // namespace pdv::sandbox
