#pragma once

#include <string>
#include <string_view>

namespace pdv::core {

// The label of the backend environment shown on the sign-in screen. The whole base URL text is
// split at every "." and its last piece compared exactly: "br" gives "AMBIENTE DE PRODUÇÃO",
// "dev" gives "AMBIENTE DE TESTE". Any other URL names its backend: a loopback host (localhost,
// 127.x.x.x, [::1]) gives "AMBIENTE LOCAL (host:port)", anything else (a port after a ".br" host,
// a trailing dot, "BR") "AMBIENTE DESCONHECIDO (host:port)", and a URL without a host
// "AMBIENTE DESCONHECIDO".
std::string environmentLabel(std::string_view baseUrl);

} // namespace pdv::core
