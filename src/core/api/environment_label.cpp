#include "core/api/environment_label.h"

#include <cstddef>

namespace pdv::core {

namespace {

// The authority of a URL: what follows "scheme://" up to the first "/", "?" or "#", without any
// "user@" before it.
std::string_view urlAuthority(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme != std::string_view::npos)
        url.remove_prefix(scheme + 3);
    url = url.substr(0, url.find_first_of("/?#"));
    const std::size_t at = url.rfind('@');
    if (at != std::string_view::npos)
        url.remove_prefix(at + 1);
    return url;
}

// The host of an authority, without its port ("[::1]:8080" -> "[::1]").
std::string_view authorityHost(std::string_view authority) {
    if (authority.starts_with('['))
        return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8, written as a dotted address.
    return host.starts_with("127.") &&
           host.find_first_not_of("0123456789.") == std::string_view::npos;
}

} // namespace

std::string environmentLabel(std::string_view baseUrl) {
    const std::size_t lastDot = baseUrl.rfind('.');
    const std::string_view lastPiece =
        lastDot == std::string_view::npos ? baseUrl : baseUrl.substr(lastDot + 1);
    if (lastPiece == "br") {
        return "AMBIENTE DE PRODUÇÃO";
    }
    if (lastPiece == "dev") {
        return "AMBIENTE DE TESTE";
    }
    const std::string_view authority = urlAuthority(baseUrl);
    if (authority.empty())
        return "AMBIENTE DESCONHECIDO";
    const char* kind =
        isLoopbackHost(authorityHost(authority)) ? "AMBIENTE LOCAL (" : "AMBIENTE DESCONHECIDO (";
    return kind + std::string(authority) + ")";
}

} // namespace pdv::core
