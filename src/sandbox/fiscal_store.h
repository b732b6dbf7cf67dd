#pragma once

#include "core/json.h"
#include "sandbox/database.h"

#include <cstdint>

namespace pdv::sandbox {

// Issues the NFC-e of a sale of a unit that issues through the backend: numbers it, writes the
// authorised nfeProc and marks the sale ISSUED. Issuing an issued sale gives its document again.
// The document holds the sale's product lines and the product components of its combos.
core::Json issueNfce(Database& db, std::int64_t companyId, std::int64_t saleId, std::int64_t now);

// The fiscal data of an issued sale, as `nfces` answers it.
core::Json fiscalDataJson(Database& db, std::int64_t saleId);

} // namespace pdv::sandbox
