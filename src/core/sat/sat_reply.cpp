#include "core/sat/sat_reply.h"

#include <cstdint>

namespace pdv::core {

SatReply parseSatReply(std::string_view reply, std::size_t* droppedParts) {
    SatReply map = Json::object();
    std::size_t position = 0;
    std::size_t dropped = 0;
    std::size_t start = 0;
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

std::optional<std::string> replyField(const SatReply& reply, std::string_view name) {
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const auto found = reply.find(std::string(name));
    if (found == reply.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, minimum = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = code << 6 | (next & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace pdv::core
