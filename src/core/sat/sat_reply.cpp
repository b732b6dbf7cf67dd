/*
 * Turns a device's "|"-separated reply into a JSON object of named string fields and checks it.
 * parseSatReply names the parts by their position in satReplyFields, and readSatReply adds a check
 * of the part count against the reply's code. replyField reads one string field back and gives
 * nullopt for a field that is absent or not a string.
 */
#include "core/sat/sat_reply.h"

#include <cstdint>

namespace pdv::core {

SatReply parseSatReply(std::string_view reply, std::size_t* droppedParts) {
    SatReply map = Json::object();
    std::size_t position = 0;
    std::size_t dropped = 0;
    std::size_t start = 0;
    // Each pass takes the text up to the next "|" or the end. So "a||b" gives three parts with an
    // empty middle one, and a trailing "|" adds a final empty part.
    while (true) {
        const std::size_t bar = reply.find('|', start);
        const std::string_view part = reply.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        if (position < satReplyFields.size()) {
            map[satReplyFields[position]] = std::string(part);
        } else {
            ++dropped;
        }
        ++position;
        if (bar == std::string_view::npos) {
            break;
        }
        start = bar + 1;
    }
    if (droppedParts != nullptr) {
        *droppedParts = dropped;
    }
    return map;
}

std::size_t satReplyPartCount(std::string_view code) {
    return code == "06000" || code == "07000" ? satReplyFields.size() : 6;
}

std::expected<SatReply, std::string> readSatReply(std::string_view reply) {
    std::size_t dropped = 0;
    SatReply map = parseSatReply(reply, &dropped);
    // Dropped parts are counted too, since the map alone never holds more than twelve, so a
    // thirteen-part reply would otherwise look complete.
    const std::size_t parts = map.size() + dropped;
    const std::string code = replyField(map, "EEEEE").value_or("");
    const std::size_t expected = satReplyPartCount(code);
    // Only 06000 and 07000 expect twelve parts; every other code, including an empty one, expects
    // at most six.
    const bool success = expected == satReplyFields.size();
    // For example, code 06000 with eleven parts fails, and a refusal with four parts passes. A
    // one-part reply has an empty code, so it passes as a refusal.
    if ((success && parts != expected) || (!success && parts > expected)) {
        return std::unexpected("Resposta do SAT com " + std::to_string(parts) +
                               " campos para o código " + code + " (esperados " +
                               std::to_string(expected) + ")");
    }
    return map;
}

std::optional<std::string> replyField(const SatReply& reply, std::string_view name) {
    if (!reply.is_object()) {
        return std::nullopt;
    }
    // A value that exists but is not a string is treated as absent, just like a missing key.
    const auto found = reply.find(std::string(name));
    if (found == reply.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

} // namespace pdv::core
