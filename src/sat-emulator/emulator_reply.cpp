/*
 * Builds the pipe-separated replies of the device. A refusal turns any "|" in its fields into "/"
 * and always keeps six fields, the last two left empty by the trailing "||". A success reply is
 * refused outright when a field would break it.
 */
#include "emulator_reply.h"

namespace kavrin::satemu {

namespace {

// A "|" inside a field would shift every later field of the reply.
std::string field(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == '|') {
            c = '/';
        }
    }
    return out;
}

} // namespace

std::string refusalReply(int sessionNumber, std::string_view code, std::string_view alert,
                         std::string_view message) {
    return std::to_string(sessionNumber) + "|" + field(code) + "|" + field(alert) + "|" +
           field(message) + "||";
}

std::optional<std::string> successReply(std::initializer_list<std::string_view> fields) {
    std::string reply;
    bool first = true;
    for (const std::string_view part : fields) {
        // The explicit length keeps the NUL in the search set; a plain literal would end before
        // it.
        if (part.find_first_of(std::string_view("|\0", 2)) != std::string_view::npos) {
            return std::nullopt;
        }
        if (!first) {
            reply += '|';
        }
        first = false;
        reply += part;
    }
    return reply;
}

} // namespace kavrin::satemu
