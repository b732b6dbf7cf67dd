#pragma once

#include "core/api/api_error.h"
#include "core/json.h"
#include "core/session/session_store.h"

#include <expected>

namespace pdv::core {

// The session writes of a sign-in answer R, in this order: "authToken", "company", "companyId",
// "companies", "operatorId", "operatorName", "operatorPhoto", "pickupID", "complementID",
// "defaultAccountId". A value missing from R is written as null. A missing "content", "user" or
// "default_company" object (or a default company that does not convert) fails at the step that
// needs it, after the writes that came before it.
std::expected<void, ApiError> writeSigninAnswer(SessionStore& session, const Json& answer,
                                                int status);

} // namespace pdv::core
