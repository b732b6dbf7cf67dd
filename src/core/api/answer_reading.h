#pragma once

#include "core/api/api_error.h"
#include "core/api/body_decoding.h"
#include "core/api/http_client.h"
#include "core/json.h"
#include "core/json_document.h"

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace pdv::core {

// Answers nested deeper than this are refused before they are read (the JSON reader recurses).
inline constexpr std::size_t maxJsonNesting = 512;

// The deepest nesting of lists and maps in a JSON text, counting stops once `limit` is passed.
// Brackets inside strings do not count.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit = maxJsonNesting);

// Reads a JSON text; fails with a short reason (not JSON, nested too deep) instead of throwing.
std::expected<Json, std::string> readJsonText(std::string_view text);

// The body of an answer, decoded in the given form and read as JSON; a parse error otherwise.
std::expected<Json, ApiError> readAnswerBody(const HttpResponse& response, BodyForm form);

// The body of a large answer (lists of records), decoded in the given form and read into a
// JsonDocument with the same rules and reasons as readAnswerBody; a parse error otherwise.
std::expected<JsonDocument, ApiError> readAnswerDocument(const HttpResponse& response,
                                                         BodyForm form);
// The same, taking the body over: a body in form U is read without a copy.
std::expected<JsonDocument, ApiError> readAnswerDocument(HttpResponse&& response, BodyForm form);

// The failure of an answer with a status other than the operation's success code: the body
// decoded in form D and read as JSON; the value under the error key, or a generic error when the
// key is missing or null; a parse error when the body is not JSON.
ApiError failureFromAnswer(const HttpResponse& response, std::string_view errorKey);

// The operations whose failure reads differently.
enum class FailureForm {
    ErrorKey,          // the rule of failureFromAnswer
    SaleShowException, // Exception "Exception: " + the text of the error key's value
    ForgetPassword, // the value under "error"; the Exception "Unknown error occurred." without it
};

// The failure of an answer in the given form; as failureFromAnswer, a body that is not JSON is a
// parse error in every form.
ApiError failureFromAnswer(const HttpResponse& response, std::string_view errorKey,
                           FailureForm form);

// The value under a key of a map; a JSON null when the value is not a map or lacks the key.
const Json& valueUnder(const Json& value, std::string_view key);

} // namespace pdv::core
