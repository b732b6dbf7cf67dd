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

} // namespace kavrin::satemu
