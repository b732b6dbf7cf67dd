#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// The label of the backend environment shown on the sign-in screen. The whole base URL text is
// split at every "." and its last piece compared exactly: "br" gives "AMBIENTE DE PRODUÇÃO",
// "dev" gives "AMBIENTE DE TESTE", anything else (a port after the host, a trailing dot, "BR")
// gives "UNKNOWN ENVIRONMENT".
std::string environmentLabel(std::string_view baseUrl);

} // namespace pdv::core
