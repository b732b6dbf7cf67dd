#pragma once

#include "core/api/http_client.h"

namespace pdv::core {

// Whether an answer says the session's token no longer opens the backend (a password changed
// elsewhere, the token revoked): 401 to a signed call, one that carried a token. The sign-in and
// password-recovery paths (under "/auth/") answer 401 for their own reasons and never end a
// session.
bool endsSession(const HttpRequest& request, const HttpResponse& response);

} // namespace pdv::core
