#pragma once

#include <stdexcept>
#include <string>

namespace pdv::sandbox {

// A refusal with its status and the message placed under the path's error key.
struct HttpError : std::runtime_error {
    HttpError(int status, const std::string& message)
        : std::runtime_error(message), status(status) {}
    int status;
};

inline HttpError notFound(const std::string& message) {
    return HttpError(404, message);
}
inline HttpError unprocessable(const std::string& message) {
    return HttpError(422, message);
}
inline HttpError badRequest(const std::string& message) {
    return HttpError(400, message);
}

} // namespace pdv::sandbox
