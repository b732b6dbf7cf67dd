#include "core/api/session_end.h"

namespace pdv::core {

// Decides from a request and its answer whether a 401 ends the session.
bool endsSession(const HttpRequest& request, const HttpResponse& response) {
    if (response.status != 401 || request.url.find("/auth/") != std::string::npos) {
        return false;
    }
    for (const auto& [name, value] : request.headers) {
        // The name is compared exactly, and the first Authorization header decides. An empty token
        // or "null" counts as unsigned.
        if (name == "Authorization") {
            return !value.empty() && value != "null";
        }
    }
    return false;
}

} // namespace pdv::core
