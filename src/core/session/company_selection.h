#pragma once

#include "core/session/session_store.h"

#include <cstdint>

namespace pdv::core {

// Makes `id` the session's company: writes "companyId" = id, then "company" = the first company of
// the stored "companies" list whose "id" equals it. Returns false when no company of the list has
// that id (or the list is missing): "companyId" is still written and "company" is cleared to null,
// so nothing goes on using the previous unit's fiscal settings under the new id.
bool setCompanyId(SessionStore& session, std::int64_t id);

} // namespace pdv::core
