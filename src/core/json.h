#pragma once

#include <nlohmann/json.hpp>

namespace pdv::core {

// JSON as the backend and the session file speak it: keys keep their order, so request bodies
// leave in the order each operation lists them.
using Json = nlohmann::ordered_json;

} // namespace pdv::core
