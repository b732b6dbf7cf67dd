#include "core/models/field_reader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pdv::core {

namespace {
const Json& nullJson() {
    static const Json value;
    return value;
}
} // namespace

std::string jsonTypeName(const Json& value) {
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
    if (!object_.is_object()) {
        throw ConversionError(record_ + ": expected an object, got " + jsonTypeName(object_));
    }
}

const Json& FieldReader::at(std::string_view key) const {
    auto it = object_.find(key);
    return it == object_.end() ? nullJson() : *it;
}

void FieldReader::fail(std::string_view key, std::string_view expected) const {
    throw ConversionError(record_ + "." + std::string(key) + ": expected " + std::string(expected) +
                          ", got " + jsonTypeName(at(key)));
}

std::optional<std::int64_t> FieldReader::intOrNull(std::string_view key) const {
    const Json& v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        return v.get<std::int64_t>();
    }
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
    if (v.is_number_float()) {
        return v.get<double>();
    }
    fail(key, "real number or null");
}

double FieldReader::numericText(std::string_view key, std::optional<double> fallback) const {
    const Json& v = at(key);
    if (v.is_null()) {
        if (fallback) {
            return *fallback;
        }
        fail(key, "numeric text");
    }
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

std::optional<double> parseDecimalText(std::string_view text) {
    std::string_view t = text;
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
    if (ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string realText(double value) {
    if (!std::isfinite(value)) {
        return "0.0";
    }
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, ec == std::errc() ? ptr : buffer);
    if (text.find_first_of(".eEn") == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace pdv::core
