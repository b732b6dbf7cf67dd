#pragma once

#include "core/json.h"

#include <optional>
#include <string_view>

namespace pdv::sandbox {

// The postal-code stand-in. "01310100" and "01310-100" are both accepted; anything else is a
// malformed code.
enum class PostalLookup { Found, Unknown, Malformed };

struct PostalAnswer {
    PostalLookup outcome;
    core::Json body; // the service's answer ({"erro": "true"} for an unknown code)
};

PostalAnswer lookUpPostalCode(std::string_view code);

} // namespace pdv::sandbox
