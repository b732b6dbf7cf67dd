#pragma once

#include "core/json.h"
#include "core/models/conversion_error.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// Strict, typed access to the keys of one JSON object for a record's fromJson. An absent key
// counts as null; a value of a type that is not accepted throws ConversionError naming the record,
// the key and what was expected.
class FieldReader {
public:
    FieldReader(const Json& object, std::string_view record);

    const Json& object() const { return object_; }
    std::string_view record() const { return record_; }

    // The value under key, or a JSON null when the key is absent.
    const Json& at(std::string_view key) const;
    bool isNull(std::string_view key) const { return at(key).is_null(); }

    // integer or null: a JSON integer that fits in 64 bits.
    std::optional<std::int64_t> intOrNull(std::string_view key) const;
    // text or null.
    std::optional<std::string> textOrNull(std::string_view key) const;
    // boolean or null.
    std::optional<bool> boolOrNull(std::string_view key) const;
    // a JSON real number (written with a point or exponent) or null; an integer fails.
    std::optional<double> realOrNull(std::string_view key) const;
    // numeric text: a JSON string holding a decimal number; null/absent gives fallback, or fails
    // when no fallback is given (a required quantity).
    double numericText(std::string_view key, std::optional<double> fallback) const;
    // the value's text form parsed as a number: a JSON number or a numeric text; null gives
    // nullopt.
    std::optional<double> numberOrNumericText(std::string_view key) const;
    // a required JSON object.
    const Json& requiredObject(std::string_view key) const;
    // a required JSON string.
    std::string requiredText(std::string_view key) const;

    [[noreturn]] void fail(std::string_view key, std::string_view expected) const;

private:
    const Json& object_;
    std::string record_;
};

// The JSON type name used in conversion messages ("string", "number", "object", ...).
std::string jsonTypeName(const Json& value);

// Parses a decimal number written as text ("12.50", "-3", "1e3"); nullopt when the whole text is
// not a finite number.
std::optional<double> parseDecimalText(std::string_view text);

// The shortest decimal text of a real with at least one digit after the point: 10 -> "10.0",
// 12.5 -> "12.5". Non-finite values give "0.0".
std::string realText(double value);

} // namespace pdv::core
