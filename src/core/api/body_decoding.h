#pragma once

#include "core/api/http_client.h"

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// How a response body becomes text before it is read as JSON.
enum class BodyForm {
    U, // the raw bytes read as UTF-8, whatever charset the response declares
    D, // the bytes decoded by the charset the Content-Type declares; ISO-8859-1 when none
};

enum class Charset { Utf8, Latin1, Ascii, Windows1252 };

// The charset parameter of a Content-Type value ("application/json; charset=UTF-8"), unquoted;
// nullopt when there is none.
std::optional<std::string> charsetParameter(std::string_view contentType);

// The charset a label names (case-insensitive, with the usual aliases); nullopt when unknown.
std::optional<Charset> charsetByLabel(std::string_view label);

// The charset form D uses for a response: the declared one; ISO-8859-1 when none is declared or
// the declared one is unknown.
Charset charsetForFormD(const HttpResponse& response);

// Bytes in that charset as UTF-8 text. UTF-8 bytes pass unchanged (the JSON reader rejects a
// malformed sequence); a US-ASCII byte above 0x7F becomes U+FFFD.
std::string decodeToUtf8(std::string_view bytes, Charset charset);

// The body as text in the given form.
std::string decodeBody(const HttpResponse& response, BodyForm form);

} // namespace pdv::core
