/*
 * Builds URL pieces. percentEncode keeps the RFC 3986 unreserved bytes, percentEncodeSegment also
 * escapes dots, and withQuery appends encoded parameters.
 */
#include "core/api/url_encoding.h"

namespace pdv::core {

namespace {
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}
} // namespace

std::string percentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Three output bytes per input byte is the worst case.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            // High nibble first: "/" (0x2F) gives "%2F".
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

std::string percentEncodeSegment(std::string_view text) {
    std::string out;
    for (const char c : percentEncode(text)) {
        // The dot survives percentEncode, so ".." becomes "%2E%2E" here.
        if (c == '.') {
            out += "%2E";
        } else {
            out += c;
        }
    }
    return out;
}

// With no parameters the path comes back unchanged. Names are appended unencoded.
std::string withQuery(std::string path, std::initializer_list<QueryParameter> parameters) {
    char separator = '?';
    for (const QueryParameter& parameter : parameters) {
        path += separator;
        path += parameter.name;
        path += '=';
        path += percentEncode(parameter.value);
        separator = '&';
    }
    return path;
}

} // namespace pdv::core
