/*
 * Reads typed fields out of a JSON request object, and parses query or path text into numbers. The
 * optional readers return none for a missing or null key. Otherwise they accept either the native
 * JSON value or a string that parses in full, and any other value throws through unprocessable
 * with a message naming the key and the expected kind. The required readers wrap the optional ones
 * and turn none into an "obrigatório" refusal. Numbers read from JSON and from text pass the same
 * finiteness and ±kLargestNumber check.
 */
#include "sandbox/request_fields.h"

#include "sandbox/http_error.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace pdv::sandbox {

namespace {

// A null value counts the same as a missing key, so {"note": null} reads as none here and fails
// the object and list checks below.
bool absent(const core::Json& object, const std::string& key) {
    return !object.contains(key) || object.at(key).is_null();
}

// NaN and the infinities fail isfinite, and the bound is inclusive: 1000000000000 passes,
// 1000000000001 is refused.
bool isSizedNumber(double value) {
    return std::isfinite(value) && std::abs(value) <= kLargestNumber;
}

// Being noreturn lets the readers end on this call without a return statement after it.
[[noreturn]] void wrongType(const std::string& key, const char* expected) {
    throw unprocessable("Campo " + key + " deve ser " + expected);
}

} // namespace

// JSON reals are not integers, so 3.0 is refused rather than truncated. The string "42" is
// accepted, while "42a", " 42" and "+42" fail parseInteger and are refused.
std::optional<std::int64_t> optionalInteger(const core::Json& object, const std::string& key) {
    if (absent(object, key))
        return std::nullopt;
    const auto& value = object.at(key);
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_string()) {
        if (auto parsed = parseInteger(value.get<std::string>()))
            return parsed;
    }
    wrongType(key, "um número inteiro");
}

std::int64_t requiredInteger(const core::Json& object, const std::string& key) {
    auto value = optionalInteger(object, key);
    if (!value)
        throw unprocessable("Campo " + key + " é obrigatório");
    return *value;
}

// JSON integers pass too, converted to double. A string such as "150.0" goes through parseNumber,
// which applies the same bound, so "1e13" is refused just like 1e13.
std::optional<double> optionalNumber(const core::Json& object, const std::string& key) {
    if (absent(object, key))
        return std::nullopt;
    const auto& value = object.at(key);
    if (value.is_number() && isSizedNumber(value.get<double>()))
        return value.get<double>();
    if (value.is_string()) {
        if (auto parsed = parseNumber(value.get<std::string>()))
            return parsed;
    }
    wrongType(key, "um número de até 1000000000000");
}

double requiredNumber(const core::Json& object, const std::string& key) {
    auto value = optionalNumber(object, key);
    if (!value)
        throw unprocessable("Campo " + key + " é obrigatório");
    return *value;
}

// Only JSON strings qualify: a number such as 5 is refused, not converted to "5".
std::optional<std::string> optionalText(const core::Json& object, const std::string& key) {
    if (absent(object, key))
        return std::nullopt;
    const auto& value = object.at(key);
    if (!value.is_string())
        wrongType(key, "um texto");
    return value.get<std::string>();
}

std::string requiredText(const core::Json& object, const std::string& key) {
    auto value = optionalText(object, key);
    if (!value)
        throw unprocessable("Campo " + key + " é obrigatório");
    return *value;
}

// A missing or null key gets the same wrong-type message as a value of another kind, not the
// "obrigatório" one. The result is a reference into object, valid only while object lives.
const core::Json& requiredObject(const core::Json& object, const std::string& key) {
    if (absent(object, key) || !object.at(key).is_object())
        wrongType(key, "um objeto");
    return object.at(key);
}

const core::Json& requiredArray(const core::Json& object, const std::string& key) {
    if (absent(object, key) || !object.at(key).is_array())
        wrongType(key, "uma lista");
    return object.at(key);
}

// from_chars must consume the whole text, so trailing characters fail. It takes "-5" but not "+5",
// and a value beyond int64 range fails as out of range.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    if (text.empty())
        return std::nullopt;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Non-finite or oversized results are refused here as well, so a query value ends up with the same
// bounds as a body field.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !isSizedNumber(value))
        return std::nullopt;
    return value;
}

} // namespace pdv::sandbox
