/*
 * Implements FieldReader's typed readings of one JSON object's keys, together with the number and
 * text helpers they share. Each reading fetches the value through at, which maps an absent key to
 * one shared static null. It returns what an accepted type gives, and otherwise calls fail. fail
 * throws a ConversionError built from the record name, the key, the expectation and jsonTypeName
 * of the value found. Numeric texts go through parseDecimalText, and reals in textForm through
 * realText.
 */
#include "core/models/field_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace pdv::core {

namespace {
// A function-local static gives at a null it can return by reference for absent keys, so callers
// never hold a reference to a temporary.
const Json& nullJson() {
    static const Json value;
    return value;
}
} // namespace

std::string jsonTypeName(const Json& value) {
    // Signed and unsigned integers share the name integer, so messages do not tell them apart; any
    // type not listed gives unknown.
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "real";
    case Json::value_t::string:
        return "string";
    case Json::value_t::array:
        return "list";
    case Json::value_t::object:
        return "object";
    default:
        return "unknown";
    }
}

FieldReader::FieldReader(const Json& object, std::string_view record)
    : object_(object), record_(record) {
    // A reader only ever wraps an object: a list or a scalar fails here, with the record name and
    // the type found.
    if (!object_.is_object()) {
        throw ConversionError(record_ + ": expected an object, got " + jsonTypeName(object_));
    }
}

const Json& FieldReader::at(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullJson() : *it;
}

void FieldReader::fail(std::string_view key, std::string_view expected) const {
    fail(key, expected, at(key));
}

void FieldReader::fail(std::string_view key, std::string_view expected, const Json& got) const {
    throw ConversionError(record_ + "." + std::string(key) + ": expected " + std::string(expected) +
                          ", got " + jsonTypeName(got));
}

std::optional<std::int64_t> FieldReader::intOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    // is_number_integer() is also true of unsigned values, which may not fit.
    if (v.type() == Json::value_t::number_integer) {
        return v.get<std::int64_t>();
    }
    // An unsigned value passes only up to the int64 maximum: 9223372036854775807 is read,
    // 9223372036854775808 fails with integer or null.
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(v.get<std::uint64_t>());
    }
    fail(key, "integer or null");
}

std::optional<std::string> FieldReader::textOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        return v.get<std::string>();
    }
    fail(key, "text or null");
}

std::optional<bool> FieldReader::boolOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_boolean()) {
        return v.get<bool>();
    }
    fail(key, "boolean or null");
}

std::optional<double> FieldReader::realOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    // Only a value stored as a real passes, so 12 fails even though 12.0 passes.
    if (v.is_number_float()) {
        return v.get<double>();
    }
    fail(key, "real number or null");
}

double FieldReader::numericText(std::string_view key, std::optional<double> fallback) const {
    const Json& v = at(key);
    if (v.is_null()) {
        // With no fallback, a null or absent quantity fails just as an unparsable text does.
        if (fallback) {
            return *fallback;
        }
        fail(key, "numeric text");
    }
    // A JSON number is refused here; only a text such as "12.50" is parsed.
    if (v.is_string()) {
        if (auto parsed = parseDecimalText(v.get_ref<const std::string&>())) {
            return *parsed;
        }
    }
    fail(key, "numeric text");
}

std::optional<double> FieldReader::numberOrNumericText(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    // Any JSON number, integer or real, converts to double here, unlike realOrNull.
    if (v.is_number()) {
        return v.get<double>();
    }
    if (v.is_string()) {
        if (auto parsed = parseDecimalText(v.get_ref<const std::string&>())) {
            return *parsed;
        }
    }
    fail(key, "number or numeric text");
}

const Json& FieldReader::requiredObject(std::string_view key) const {
    const Json& v = at(key);
    if (!v.is_object()) {
        fail(key, "object");
    }
    return v;
}

std::string FieldReader::requiredText(std::string_view key) const {
    const Json& v = at(key);
    if (!v.is_string()) {
        fail(key, "text");
    }
    return v.get<std::string>();
}

std::string FieldReader::textOr(std::string_view key, std::string_view fallback) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::string(fallback);
    }
    if (v.is_string()) {
        return v.get<std::string>();
    }
    fail(key, "text or null");
}

std::int64_t FieldReader::intOr(std::string_view key, std::int64_t fallback) const {
    return intOrNull(key).value_or(fallback);
}

std::string FieldReader::textForm(std::string_view key) const {
    const Json& v = at(key);
    switch (v.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::string:
        return v.get<std::string>();
    case Json::value_t::boolean:
        return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
        return std::to_string(v.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return std::to_string(v.get<std::uint64_t>());
    case Json::value_t::number_float:
        // realText keeps a point, so the real 3.0 gives "3.0" while the integer 3 gives "3".
        return realText(v.get<double>());
    default:
        fail(key, "a text, a number, a boolean or null");
    }
}

// Unlike objectOrNull, a value of the wrong type never fails here; it only gives nullptr.
const Json* FieldReader::objectIfAny(std::string_view key) const {
    const Json& v = at(key);
    return v.is_object() ? &v : nullptr;
}

const Json* FieldReader::objectOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return nullptr;
    }
    if (!v.is_object()) {
        fail(key, "object or null");
    }
    return &v;
}

const Json* FieldReader::listOfObjectsOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return nullptr;
    }
    if (!v.is_array()) {
        fail(key, "list of objects or null");
    }
    // Every element is checked before the list is returned, so a list [{}, 3] fails with got
    // integer for its second element.
    for (const Json& element : v) {
        if (!element.is_object()) {
            fail(key, "list of objects", element);
        }
    }
    return &v;
}

namespace {
// Depth of nested objects and lists, walked without recursion; stops counting past limit.
std::size_t nestingDepth(const Json& root, std::size_t limit) {
    // A scalar measures 0, and an empty object or list measures 1.
    if (!root.is_structured()) {
        return 0;
    }
    std::size_t deepest = 0;
    // An explicit stack of values with their depths replaces recursion, so measuring a deep value
    // cannot exhaust the call stack.
    std::vector<std::pair<const Json*, std::size_t>> pending{{&root, 1}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        // Stopping once past limit caps the work; the result is then above limit, which is all
        // copied checks.
        if (deepest > limit) {
            break;
        }
        // Only structured children are pushed, since scalars add no depth: [[1]] measures 2.
        for (const Json& child : *value) {
            if (child.is_structured()) {
                pending.emplace_back(&child, depth + 1);
            }
        }
    }
    return deepest;
}
} // namespace

Json FieldReader::copied(std::string_view key, const Json& value) const {
    // With maxCopiedDepth at 64, a value 64 levels deep is returned and one 65 levels deep throws.
    if (nestingDepth(value, maxCopiedDepth) > maxCopiedDepth) {
        throw ConversionError(record_ + "." + std::string(key) + ": nested deeper than " +
                              std::to_string(maxCopiedDepth) + " levels");
    }
    return value;
}

std::optional<DateTime> FieldReader::backendTimestampOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        // A text that does not match falls through to the same failure as a value that is not a
        // text.
        if (auto parsed = readBackendTimestamp(v.get_ref<const std::string&>())) {
            return parsed;
        }
    }
    fail(key, "a date-time text yyyy-MM-ddTHH:mm:ss.SSS or null");
}

DateTime FieldReader::requiredBackendTimestamp(std::string_view key) const {
    // A null or absent value gives nullopt and then fails with the required message; a malformed
    // text already fails inside backendTimestampOrNull with the or-null message.
    if (auto parsed = backendTimestampOrNull(key)) {
        return *parsed;
    }
    fail(key, "a date-time text yyyy-MM-ddTHH:mm:ss.SSS");
}

std::optional<DateTime> FieldReader::iso8601OrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        if (auto parsed = readIso8601(v.get_ref<const std::string&>())) {
            return parsed;
        }
    }
    fail(key, "an ISO-8601 date-time text or null");
}

std::optional<DateTime> FieldReader::dateOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        std::string_view text = v.get_ref<const std::string&>();
        constexpr std::size_t dateLength = 10; // yyyy-MM-dd
        // A text of exactly ten characters, or one whose eleventh character is T or a space, is
        // read from its first ten; a shorter text or any other eleventh character fails.
        if (text.size() == dateLength ||
            (text.size() > dateLength && (text[dateLength] == 'T' || text[dateLength] == ' '))) {
            if (auto parsed = readIso8601(text.substr(0, dateLength))) {
                return parsed;
            }
        }
    }
    fail(key, "a date text yyyy-MM-dd or null");
}

std::optional<double> parseDecimalText(std::string_view text) {
    std::string_view t = text;
    // Spaces and tabs at either end and one leading plus are dropped, since from_chars accepts
    // neither: " 12.50 " reads 12.5 and "+3" reads 3.
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) {
        t.remove_prefix(1);
    }
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) {
        t.remove_suffix(1);
    }
    if (!t.empty() && t.front() == '+') {
        t.remove_prefix(1);
    }
    if (t.empty()) {
        return std::nullopt;
    }
    double value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole rest must parse and be finite: "12abc" stops early and fails, and "inf" or "nan",
    // which from_chars accepts, fail the finiteness test.
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string realText(double value) {
    if (!std::isfinite(value)) {
        return "0.0";
    }
    // Plain digits between 1e-6 and 1e21 (100000.0, never 1e+05); an exponent only outside.
    const double magnitude = std::fabs(value);
    // Zero also takes the fixed form, so 0.0 is written as "0" and then gets its ".0".
    const bool plain = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    char buffer[64];
    auto [ptr, ec] =
        plain ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
              : std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? ptr : buffer);
    // Digits without a point or an exponent get ".0": fixed 100000 becomes "100000.0", while
    // "1e+21" keeps its exponent and gets no point.
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace pdv::core
