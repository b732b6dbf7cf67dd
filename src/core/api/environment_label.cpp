#include "core/api/environment_label.h"

namespace pdv::core {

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
    return "UNKNOWN ENVIRONMENT";
}

} // namespace pdv::core
