/*
 * Stores and finds sale attempts in the sale_attempts table, keyed by unit and idempotency key.
 * Each attempt keeps the sale id and the digest of the first body. The posting route looks an
 * attempt up before recording a sale and calls recordAttempt only after the sale is stored.
 */
#include "sandbox/sale_attempts.h"

#include "sandbox/secrets.h"

namespace pdv::sandbox {

std::string attemptDigest(const core::Json& body) {
    // The body is dumped without indentation and with non-ASCII text kept as is. Invalid UTF-8 is
    // replaced instead of throwing, so any parsed body yields a digest.
    return sha256Hex(body.dump(-1, ' ', false, core::Json::error_handler_t::replace));
}

std::optional<StoredAttempt> findAttempt(Database& db, std::int64_t companyId,
                                         const std::string& key) {
    auto row = db.prepare("SELECT sale_id, request_digest FROM sale_attempts "
                          "WHERE company_id = ? AND idempotency_key = ?");
    // A key is only matched within the same unit.
    row.bind(1, companyId).bind(2, key);
    if (!row.step())
        return std::nullopt;
    return StoredAttempt{row.integer(0), row.text(1)};
}

void recordAttempt(Database& db, std::int64_t companyId, const std::string& key,
                   const std::string& digest, std::int64_t saleId, std::int64_t now) {
    db.run("INSERT INTO sale_attempts (company_id, idempotency_key, request_digest, sale_id, "
           "created_at) VALUES (?, ?, ?, ?, ?)",
           {companyId, key, digest, saleId, now});
}

} // namespace pdv::sandbox
