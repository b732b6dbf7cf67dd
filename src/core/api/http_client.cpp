/*
 * Names HTTP methods for sending and looks up response headers by name without regard to case.
 */
#include "core/api/http_client.h"

#include <algorithm>
#include <cctype>

namespace pdv::core {

const char* methodName(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Delete:
        return "DELETE";
    }
    // Reached only for a value outside the four enumerators.
    return "GET";
}

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    auto same = [name](const std::string& candidate) {
        // Comparing with both ranges' ends also requires equal length, so "Content-Type" never
        // matches "Content-Type-X".
        return std::equal(candidate.begin(), candidate.end(), name.begin(), name.end(),
                          [](char a, char b) {
                              return std::tolower(static_cast<unsigned char>(a)) ==
                                     std::tolower(static_cast<unsigned char>(b));
                          });
    };
    for (const auto& [key, value] : headers) {
        if (same(key)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace pdv::core
