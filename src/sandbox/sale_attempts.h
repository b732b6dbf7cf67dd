#pragma once

#include "core/json.h"
#include "sandbox/database.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::sandbox {

// Sale attempts: the "Idempotency-Key" a client posts a sale with, kept with the sale it stored,
// so a repeated key is answered with that sale and never stores a second one.

struct StoredAttempt {
    std::int64_t saleId = 0;
    std::string digest; // of the body the key first came with
};

// The digest of a posted body: SHA-256 of its compact JSON text (so blanks do not matter).
std::string attemptDigest(const core::Json& body);

std::optional<StoredAttempt> findAttempt(Database& db, std::int64_t companyId,
                                         const std::string& key);
void recordAttempt(Database& db, std::int64_t companyId, const std::string& key,
                   const std::string& digest, std::int64_t saleId, std::int64_t now);

} // namespace pdv::sandbox
