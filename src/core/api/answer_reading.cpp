/*
 * Turns HTTP answers into JSON values or documents, and failing answers into ApiError values.
 * readJsonText guards the recursive parser with a cheap depth scan before parsing. readAnswerBody
 * and readAnswerDocument decode the body in a BodyForm and wrap read failures as parse errors that
 * carry the status. failureFromAnswer chooses where the error value is read from by FailureForm,
 * and valueUnder supplies a shared null for a missing key or a body that is not a map.
 */
#include "core/api/answer_reading.h"

#include <utility>

namespace pdv::core {

// Only brackets outside strings count, and a backslash skips the next character so "\"" does not
// end a string. With limit 2, "[[[" returns 3 at the third bracket without reading further.
std::size_t jsonNestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) {
                    return deepest;
                }
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::expected<Json, std::string> readJsonText(std::string_view text) {
    // The scan only counts brackets; malformed text of any depth still reaches the parser, which
    // reports it.
    if (jsonNestingDepth(text) > maxJsonNesting) {
        return std::unexpected("nested deeper than " + std::to_string(maxJsonNesting) + " levels");
    }
    try {
        // With allow_exceptions false, invalid text comes back as a discarded value; the catch
        // still turns anything the parser throws into a reason.
        Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (value.is_discarded()) {
            return std::unexpected(std::string("not JSON"));
        }
        return value;
    } catch (const std::exception& error) {
        return std::unexpected(std::string("not JSON: ") + error.what());
    }
}

std::expected<Json, ApiError> readAnswerBody(const HttpResponse& response, BodyForm form) {
    auto value = readJsonText(decodeBody(response, form));
    if (!value) {
        return std::unexpected(ApiError::parse(value.error(), response.status));
    }
    return std::move(*value);
}

std::expected<JsonDocument, ApiError> readAnswerDocument(const HttpResponse& response,
                                                         BodyForm form) {
    auto document = JsonDocument::read(decodeBody(response, form));
    if (!document) {
        return std::unexpected(ApiError::parse(document.error(), response.status));
    }
    return std::move(*document);
}

std::expected<JsonDocument, ApiError> readAnswerDocument(HttpResponse&& response, BodyForm form) {
    // Only form U hands the body itself to JsonDocument::read; every other form goes through the
    // const overload, which decodes first.
    if (form != BodyForm::U) {
        return readAnswerDocument(std::as_const(response), form);
    }
    auto document = JsonDocument::read(std::move(response.body));
    if (!document) {
        return std::unexpected(ApiError::parse(document.error(), response.status));
    }
    return std::move(*document);
}

ApiError failureFromAnswer(const HttpResponse& response, std::string_view errorKey) {
    auto body = readAnswerBody(response, BodyForm::D);
    if (!body) {
        return body.error();
    }
    // A missing key and a body that is not a map both yield the null, so both give a generic
    // error.
    const Json& value = valueUnder(*body, errorKey);
    if (value.is_null()) {
        return ApiError::generic(response.status);
    }
    return ApiError::serverValue(value, response.status);
}

ApiError failureFromAnswer(const HttpResponse& response, std::string_view errorKey,
                           FailureForm form) {
    if (form == FailureForm::ErrorKey) {
        return failureFromAnswer(response, errorKey);
    }
    auto body = readAnswerBody(response, BodyForm::D);
    if (!body) {
        return body.error();
    }
    if (form == FailureForm::SaleShowException) {
        // A missing key still gives a message: valueText of null is "null", so the text is
        // "Exception: null".
        return ApiError::exception("Exception: " + valueText(valueUnder(*body, errorKey)),
                                   response.status);
    }
    // Any other form, ForgetPassword in the enum, ignores errorKey and reads "error" directly.
    if (body->is_object() && body->contains("error")) {
        const Json& value = body->at("error");
        return value.is_null() ? ApiError::generic(response.status)
                               : ApiError::serverValue(value, response.status);
    }
    return ApiError::exception("Unknown error occurred.", response.status);
}

const Json& valueUnder(const Json& value, std::string_view key) {
    // The static null lets the function return a reference that outlives the call.
    static const Json null;
    if (!value.is_object()) {
        return null;
    }
    const auto it = value.find(key);
    return it == value.end() ? null : *it;
}

} // namespace pdv::core
