#pragma once

#include "core/json.h"

#include <array>
#include <expected>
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

// The number of parts of a reply with the given code (EEEEE): twelve for an issued sale (06000)
// and a done cancellation (07000), whose later fields the callers read; six for any other code.
std::size_t satReplyPartCount(std::string_view code);

// Splits and names the parts as parseSatReply, then checks the count against the reply's code: a
// success with other than twelve parts, or a refusal with more than six, fails with a message (a
// "|" inside a field moves every later field, and the signature or the CF-e would be read from
// the wrong place). A refusal with fewer parts gives its first fields.
std::expected<SatReply, std::string> readSatReply(std::string_view reply);

// The text of a field, or nullopt when the reply does not hold it.
std::optional<std::string> replyField(const SatReply& reply, std::string_view name);

} // namespace pdv::core
