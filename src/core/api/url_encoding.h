#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace pdv::core {

// A text as one URL component (a path segment or a query value): the unreserved characters of
// RFC 3986 (letters, digits, "-", ".", "_", "~") stay, every other byte of the UTF-8 text becomes
// %XX. A space is %20, "&" is %26, "/" is %2F: the text adds no parameter and no segment.
std::string percentEncode(std::string_view text);

// A text as one path segment: percentEncode, and every "." as %2E too, so that a text such as
// ".." can never name a parent path.
std::string percentEncodeSegment(std::string_view text);

// One query parameter: the name as written (a fixed word), the value as plain text.
struct QueryParameter {
    std::string_view name;
    std::string value;
};

// path + "?" + name=value pairs joined by "&", in the order given, each value percent-encoded.
std::string withQuery(std::string path, std::initializer_list<QueryParameter> parameters);

} // namespace pdv::core
