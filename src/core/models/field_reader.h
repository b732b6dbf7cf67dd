#pragma once

#include "core/json.h"
#include "core/models/conversion_error.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // text, or fallback when null or absent.
    std::string textOr(std::string_view key, std::string_view fallback) const;
    // integer, or fallback when null or absent.
    std::int64_t intOr(std::string_view key, std::int64_t fallback) const;
    // The value's text form: a string as it is, a number's digits (a real keeps a decimal
    // point: 3.0 gives "3.0"), true/false, and "null" when null or absent. A list or an object has
    // no text form and fails.
    std::string textForm(std::string_view key) const;

    // The object under key, or nullptr when the value is anything else (null, absent, text...).
    const Json* objectIfAny(std::string_view key) const;
    // The object under key, or nullptr when null or absent; any other type fails.
    const Json* objectOrNull(std::string_view key) const;
    // A list of objects, or nullptr when null or absent; anything else fails.
    const Json* listOfObjectsOrNull(std::string_view key) const;
    // A copy of a JSON value kept as it is (an object or a list of objects), refused when nested
    // deeper than maxCopiedDepth so that a hostile answer cannot exhaust the stack.
    Json copied(std::string_view key, const Json& value) const;

    // A text with the backend's "yyyy-MM-ddTHH:mm:ss.SSSZ" pattern (see readBackendTimestamp);
    // null when null or absent; a text that does not match fails.
    std::optional<DateTime> backendTimestampOrNull(std::string_view key) const;
    // As backendTimestampOrNull, but a missing value fails.
    DateTime requiredBackendTimestamp(std::string_view key) const;
    // An ISO-8601 text (see readIso8601), or null.
    std::optional<DateTime> iso8601OrNull(std::string_view key) const;
    // A "yyyy-MM-dd" date, or null. A time part after the date ("T..." or " ...") is ignored.
    std::optional<DateTime> dateOrNull(std::string_view key) const;

    // The records of a list of objects under key, in order; an empty list when null or absent.
    template <typename Record> std::vector<Record> records(std::string_view key) const {
        std::vector<Record> out;
        if (const Json* list = listOfObjectsOrNull(key)) {
            out.reserve(list->size());
            for (const Json& element : *list) {
                out.push_back(Record::fromJson(element));
            }
        }
        return out;
    }

    [[noreturn]] void fail(std::string_view key, std::string_view expected) const;
    [[noreturn]] void fail(std::string_view key, std::string_view expected, const Json& got) const;

    // The deepest nesting of objects and lists that a copied value may have.
    static constexpr std::size_t maxCopiedDepth = 64;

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
// 12.5 -> "12.5", 100000 -> "100000.0"; an exponent only below 1e-6 or from 1e21 on ("1e+21").
// Non-finite values give "0.0".
std::string realText(double value);

} // namespace pdv::core
