#pragma once

#include "core/json.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// The twelve field names of a device reply, by position.
inline constexpr std::array<const char*, 12> satReplyFields = {
    "numeroSessao",     "EEEEE",        "CCCC",
    "mensagem",         "cod",          "mensagemSEFAZ",
    "arquivoCFeBase64", "timeStamp",    "chaveConsulta",
    "valorTotalCFe",    "CPFCNPJValue", "assinaturaQRCODE"};

// A device reply as a map of texts (a JSON object of strings, in field order). The cancel reply
// adds "xml", the decoded cancel CF-e.
using SatReply = Json;

// Splits a reply at every "|" and names the parts by position. Fewer parts give only the first
// fields; an empty reply gives numeroSessao with an empty text; parts beyond the twelfth are left
// out (and counted in droppedParts when asked).
SatReply parseSatReply(std::string_view reply, std::size_t* droppedParts = nullptr);

// The text of a field, or nullopt when the reply does not hold it.
std::optional<std::string> replyField(const SatReply& reply, std::string_view name);

} // namespace pdv::core
