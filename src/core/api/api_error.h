#pragma once

#include "core/api/http_client.h"
#include "core/json.h"

#include <optional>
#include <string>

namespace pdv::core {

// Why a backend operation failed. Controllers show fixed messages of their own; `describe` is for
// the diagnostic log and never holds a token or a password.
struct ApiError {
    enum class Kind {
        ServerValue, // the value under the operation's error key (a list of texts or one text)
        Generic,     // failed without a server value (error key missing or null)
        Network,     // no answer: the HTTP client's own text
        Parse,       // a body that is not JSON, or an answer that does not convert to records
        Refused,     // the bare `false` of a refused sale cancellation
        Exception,   // a general exception object: "Exception: " + value text, or a fixed message
        Invalid,     // an argument that cannot form a request (nothing was sent)
    };

    Kind kind = Kind::Generic;
    Json value;       // ServerValue: the value as it came; Refused: false
    std::string text; // Network, Parse, Exception, Invalid: the message
    int status = 0;   // the HTTP status when there was an answer
    // Network: whether the request may have reached the server.
    Delivery delivery = Delivery::Unknown;

    static ApiError serverValue(Json value, int status);
    static ApiError generic(int status);
    static ApiError network(std::string message, Delivery delivery = Delivery::Unknown);
    static ApiError parse(std::string message, int status);
    static ApiError refused(int status);
    static ApiError exception(std::string message, int status);
    static ApiError invalid(std::string message);

    // One line for the diagnostic log.
    std::string describe() const;
};

// The backend's own words for a refusal, when it gave some: a text under the error key as it is, or
// the texts of a list joined with line breaks (other values are left out). nullopt for every other
// failure, and when no text is left.
std::optional<std::string> serverMessage(const ApiError& error);

// The text form of a JSON value as messages show it: a text as it is (no quotes), null as "null",
// a list as "[a, b]", a map as "{key: value}", numbers and booleans as written in JSON.
std::string valueText(const Json& value);

} // namespace pdv::core
