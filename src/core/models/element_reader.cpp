/*
 * Reads backend records from simdjson's parsed form. ElementReader indexes an object's fields
 * once; each typed getter then looks up a key, accepts only the types it allows and otherwise
 * throws ConversionError naming the record, the key, the expected type and the actual one. A
 * missing key reads as JSON null. Nested values can be copied out into `Json` after a depth check.
 * documentOf goes the other way: it writes a `Json` value to text without recursion and reads it
 * back as a JsonDocument, so `Json` input can use the same readers.
 */
#include "core/models/element_reader.h"

#include "core/models/field_reader.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace pdv::core {

namespace {

using simdjson::dom::element_type;

// Callers check the type first: value_unsafe skips simdjson's error check.
std::string_view stringOfElement(const JsonElement& value) {
    return value.get_string().value_unsafe();
}

// The object or the list a value of that type holds, as a value: a range-for over the reader's
// result wrapper would iterate a temporary.
simdjson::dom::object objectOfElement(const JsonElement& value) {
    return value.get_object().value_unsafe();
}

simdjson::dom::array arrayOfElement(const JsonElement& value) {
    return value.get_array().value_unsafe();
}

// Depth of nested objects and lists, walked without recursion; stops counting past limit.
std::size_t elementNestingDepth(const JsonElement& root, std::size_t limit) {
    auto structured = [](const JsonElement& v) {
        return v.type() == element_type::OBJECT || v.type() == element_type::ARRAY;
    };
    if (!structured(root)) {
        return 0;
    }
    std::size_t deepest = 0;
    // An explicit stack of (value, depth) pairs holds only objects and lists, so plain values add
    // no level. Example: {"a":[1,{}]} gives 1 for the map, 2 for the list and 3 for the inner map,
    // so the depth is 3.
    std::vector<std::pair<JsonElement, std::size_t>> pending{{root, 1}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        deepest = std::max(deepest, depth);
        // Stops once the limit is passed, so the result is at most limit + 1 and a very deep value
        // is never walked in full.
        if (deepest > limit) {
            break;
        }
        if (value.type() == element_type::OBJECT) {
            for (const auto field : objectOfElement(value)) {
                if (structured(field.value)) {
                    pending.emplace_back(field.value, depth + 1);
                }
            }
        } else {
            for (const JsonElement child : arrayOfElement(value)) {
                if (structured(child)) {
                    pending.emplace_back(child, depth + 1);
                }
            }
        }
    }
    return deepest;
}

// The `Json` form of a value whose depth was checked. A repeated key keeps its first place and
// its last value, as the `Json` reader does.
Json jsonOfElement(const JsonElement& value) {
    switch (value.type()) {
    case element_type::OBJECT: {
        Json out = Json::object();
        for (const auto field : objectOfElement(value)) {
            out[std::string(field.key)] = jsonOfElement(field.value);
        }
        return out;
    }
    case element_type::ARRAY: {
        Json out = Json::array();
        for (const JsonElement child : arrayOfElement(value)) {
            out.push_back(jsonOfElement(child));
        }
        return out;
    }
    case element_type::STRING:
        return Json(std::string(stringOfElement(value)));
    // Integers keep their signed or unsigned kind, so a value past the int64 range stays an
    // unsigned integer instead of turning into a real.
    case element_type::INT64:
        return Json(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return Json(value.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return Json(value.get_double().value_unsafe());
    case element_type::BOOL:
        return Json(value.get_bool().value_unsafe());
    // Null falls through to the null returned below, which also covers any type the switch does
    // not name.
    case element_type::NULL_VALUE:
        break;
    }
    return Json(nullptr);
}

bool isNumber(const JsonElement& value) {
    const element_type type = value.type();
    return type == element_type::INT64 || type == element_type::UINT64 ||
           type == element_type::DOUBLE;
}

// Called only after isNumber has accepted the value; integers beyond 2^53 may round when turned
// into double.
double numberOfElement(const JsonElement& value) {
    switch (value.type()) {
    case element_type::INT64:
        return double(value.get_int64().value_unsafe());
    case element_type::UINT64:
        return double(value.get_uint64().value_unsafe());
    default:
        return value.get_double().value_unsafe();
    }
}

} // namespace

std::string elementTypeName(const JsonElement& value) {
    switch (value.type()) {
    case element_type::NULL_VALUE:
        return "null";
    case element_type::BOOL:
        return "boolean";
    case element_type::INT64:
    case element_type::UINT64:
        return "integer";
    case element_type::DOUBLE:
        return "real";
    case element_type::STRING:
        return "string";
    case element_type::ARRAY:
        return "list";
    case element_type::OBJECT:
        return "object";
    }
    return "unknown";
}

namespace {

// A cheap tag of a key, so that finding a repeated key compares whole keys only when two tags meet.
std::uint32_t keyTag(std::string_view key) {
    // Example: "id" gives (2<<16) ^ ('i'<<8) ^ 'd' = 0x20000 ^ 0x6900 ^ 0x64 = 0x26964, and an
    // empty key gives 0. Different keys can share a tag, so a matching tag is only a hint and the
    // keys are then compared in full.
    return key.empty() ? 0
                       : (std::uint32_t(key.size()) << 16) ^
                             (std::uint32_t(static_cast<unsigned char>(key.front())) << 8) ^
                             std::uint32_t(static_cast<unsigned char>(key.back()));
}

} // namespace

// Anything but an object fails at once. Fields are kept in document order, the first keptFields of
// them in the fixed kept_ array.
ElementReader::ElementReader(const JsonElement& object, std::string_view record) : record_(record) {
    simdjson::dom::object fields;
    if (object.get(fields) != simdjson::SUCCESS) {
        throw ConversionError(record_ + ": expected an object, got " + elementTypeName(object));
    }
    // tags[i] pairs with kept_[i], so a new key is compared in full only with earlier keys that
    // have the same tag.
    std::array<std::uint32_t, keptFields> tags{};
    for (const auto field : fields) {
        // When the fixed array fills, its fields are copied to spilled_ and every later field goes
        // there too; count_ keeps counting all fields.
        if (count_ == keptFields) {
            spilled_.assign(kept_.begin(), kept_.end());
        }
        if (count_ >= keptFields) {
            repeatedKeys_ = true; // not tracked past this size: look at every key
            spilled_.push_back({field.key, field.value});
            ++count_;
            continue;
        }
        const std::uint32_t tag = keyTag(field.key);
        // The search stops at the first repeat found; once set, repeatedKeys_ stays true for this
        // object.
        for (std::size_t i = 0; i < count_ && !repeatedKeys_; ++i) {
            repeatedKeys_ = tags[i] == tag && kept_[i].key == field.key;
        }
        tags[count_] = tag;
        kept_[count_++] = {field.key, field.value};
    }
}

// With no repeated key, a lookup starts at cursor_, just past the last field found, and wraps to
// the start. Reading keys in the order the backend writes them therefore finds each at the first
// place tried: for fields id, name, status, reading id moves cursor_ to 1, and name is then found
// at 1. With repeated keys every field is scanned and the last match wins, as in elementUnder. A
// missing key gives the program-wide JSON null.
JsonElement ElementReader::at(std::string_view key) const {
    const Field* all = fields();
    if (repeatedKeys_) {
        JsonElement found = nullElement();
        for (std::size_t i = 0; i < count_; ++i) {
            if (all[i].key == key) {
                found = all[i].value;
            }
        }
        return found;
    }
    const auto findFrom = [&](std::size_t from, std::size_t to) -> const Field* {
        for (std::size_t i = from; i < to; ++i) {
            if (all[i].key == key) {
                cursor_ = i + 1;
                return &all[i];
            }
        }
        return nullptr;
    };
    const Field* found = findFrom(cursor_, count_);
    if (!found)
        found = findFrom(0, std::min(cursor_, count_));
    return found ? found->value : nullElement();
}

// Used when the value has not been read yet: it looks the key up again to name the type it holds.
void ElementReader::fail(std::string_view key, std::string_view expected) const {
    fail(key, expected, at(key));
}

// Never returns, because it throws; the getters that end with a call to fail rely on that and need
// no return of their own.
void ElementReader::fail(std::string_view key, std::string_view expected,
                         const JsonElement& got) const {
    throw ConversionError(record_ + "." + std::string(key) + ": expected " + std::string(expected) +
                          ", got " + elementTypeName(got));
}

std::optional<std::int64_t> ElementReader::intOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    switch (v.type()) {
    case element_type::NULL_VALUE:
        return std::nullopt;
    case element_type::INT64:
        return v.get_int64().value_unsafe();
    case element_type::UINT64:
        // The reader gives UINT64 only past the largest int64; kept for clarity.
        if (v.get_uint64().value_unsafe() <=
            std::uint64_t(std::numeric_limits<std::int64_t>::max())) {
            return std::int64_t(v.get_uint64().value_unsafe());
        }
        break;
    default:
        break;
    }
    // A real such as 3.0 is refused too: only numbers the reader typed as integers pass.
    fail(key, "integer or null", v);
}

std::optional<std::string> ElementReader::textOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        return std::string(stringOfElement(v));
    }
    fail(key, "text or null", v);
}

std::optional<bool> ElementReader::boolOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_bool()) {
        return v.get_bool().value_unsafe();
    }
    fail(key, "boolean or null", v);
}

std::optional<double> ElementReader::realOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    // Only numbers written as reals pass; an integer such as 5 is refused, because the reader
    // types it INT64.
    if (v.type() == element_type::DOUBLE) {
        return v.get_double().value_unsafe();
    }
    fail(key, "real number or null", v);
}

// Accepts only a text that parseDecimalText reads as a number; a JSON number is refused. A null or
// missing key gives the fallback when one is given, and otherwise throws.
double ElementReader::numericText(std::string_view key, std::optional<double> fallback) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        if (fallback) {
            return *fallback;
        }
        fail(key, "numeric text", v);
    }
    if (v.is_string()) {
        if (auto parsed = parseDecimalText(stringOfElement(v))) {
            return *parsed;
        }
    }
    fail(key, "numeric text", v);
}

// Accepts a JSON number of any kind, turned into double, or a decimal text: "12.5" and 12.5 both
// give 12.5.
std::optional<double> ElementReader::numberOrNumericText(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (isNumber(v)) {
        return numberOfElement(v);
    }
    if (v.is_string()) {
        if (auto parsed = parseDecimalText(stringOfElement(v))) {
            return *parsed;
        }
    }
    fail(key, "number or numeric text", v);
}

JsonElement ElementReader::requiredObject(std::string_view key) const {
    const JsonElement v = at(key);
    if (!v.is_object()) {
        fail(key, "object", v);
    }
    return v;
}

std::string ElementReader::textOr(std::string_view key, std::string_view fallback) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::string(fallback);
    }
    if (v.is_string()) {
        return std::string(stringOfElement(v));
    }
    fail(key, "text or null", v);
}

// A null or missing key gives the fallback; any value that is not an integer still throws.
std::int64_t ElementReader::intOr(std::string_view key, std::int64_t fallback) const {
    return intOrNull(key).value_or(fallback);
}

// Writes a scalar as text: null as "null", booleans as "true" or "false", integers in decimal and
// reals through realText. Objects and lists throw.
std::string ElementReader::textForm(std::string_view key) const {
    const JsonElement v = at(key);
    switch (v.type()) {
    case element_type::NULL_VALUE:
        return "null";
    case element_type::STRING:
        return std::string(stringOfElement(v));
    case element_type::BOOL:
        return v.get_bool().value_unsafe() ? "true" : "false";
    case element_type::INT64:
        return std::to_string(v.get_int64().value_unsafe());
    case element_type::UINT64:
        return std::to_string(v.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return realText(v.get_double().value_unsafe());
    default:
        fail(key, "a text, a number, a boolean or null", v);
    }
}

// Never throws: anything that is not an object, null included, gives nothing.
std::optional<JsonElement> ElementReader::objectIfAny(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_object()) {
        return v;
    }
    return std::nullopt;
}

std::optional<JsonElement> ElementReader::objectOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (!v.is_object()) {
        fail(key, "object or null", v);
    }
    return v;
}

// Every element is checked before the list is returned, so a caller iterating it can read each
// element as an object; an empty list passes.
std::optional<JsonElement> ElementReader::listOfObjectsOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (!v.is_array()) {
        fail(key, "list of objects or null", v);
    }
    for (const JsonElement element : arrayOfElement(v)) {
        if (!element.is_object()) {
            fail(key, "list of objects", element);
        }
    }
    return v;
}

// Refuses a value nested deeper than FieldReader::maxCopiedDepth before the recursive
// jsonOfElement copies it, so the recursion of the copy stays bounded.
Json ElementReader::copied(std::string_view key, const JsonElement& value) const {
    constexpr std::size_t limit = FieldReader::maxCopiedDepth;
    if (elementNestingDepth(value, limit) > limit) {
        throw ConversionError(record_ + "." + std::string(key) + ": nested deeper than " +
                              std::to_string(limit) + " levels");
    }
    return jsonOfElement(value);
}

std::optional<DateTime> ElementReader::backendTimestampOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        if (auto parsed = readBackendTimestamp(stringOfElement(v))) {
            return parsed;
        }
    }
    fail(key, "a date-time text yyyy-MM-ddTHH:mm:ss.SSS or null", v);
}

// backendTimestampOrNull already throws on a text in another form, so the fail below is reached
// only for a null or missing key and reports "got null".
DateTime ElementReader::requiredBackendTimestamp(std::string_view key) const {
    if (auto parsed = backendTimestampOrNull(key)) {
        return *parsed;
    }
    fail(key, "a date-time text yyyy-MM-ddTHH:mm:ss.SSS");
}

std::optional<DateTime> ElementReader::iso8601OrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        if (auto parsed = readIso8601(stringOfElement(v))) {
            return parsed;
        }
    }
    fail(key, "an ISO-8601 date-time text or null", v);
}

std::optional<DateTime> ElementReader::dateOrNull(std::string_view key) const {
    const JsonElement v = at(key);
    if (v.is_null()) {
        return std::nullopt;
    }
    if (v.is_string()) {
        std::string_view text = stringOfElement(v);
        constexpr std::size_t dateLength = 10; // yyyy-MM-dd
        // Accepts a text of exactly ten characters, or a longer one with 'T' or a space at index
        // 10. Only the first ten characters are parsed, so the time part of "yyyy-MM-dd HH:mm:ss"
        // is dropped unread.
        if (text.size() == dateLength ||
            (text.size() > dateLength && (text[dateLength] == 'T' || text[dateLength] == ' '))) {
            if (auto parsed = readIso8601(text.substr(0, dateLength))) {
                return parsed;
            }
        }
    }
    // Reached for a value that is not text, a text of another length or with another separator, or
    // a date part that does not parse.
    fail(key, "a date text yyyy-MM-dd or null", v);
}

namespace {

struct WrittenJson {
    std::string text;
    std::size_t depth = 0;
};

// The text of a value, written without recursion: a value built in memory may nest deeper than
// the stack allows. Plain values are written by `Json` itself.
WrittenJson writtenJson(const Json& root) {
    // One open object or list: where it is, the next child to write, and whether it is still
    // before its first child, so that no comma is owed.
    struct Open {
        const Json* container;
        Json::const_iterator next;
        bool first;
    };
    WrittenJson written;
    std::vector<Open> open;
    // Opens a container and records how many are open at once at the deepest point, or writes a
    // plain value whole with dump.
    auto begin = [&](const Json& value) {
        if (value.is_object() || value.is_array()) {
            written.text += value.is_object() ? '{' : '[';
            open.push_back({&value, value.begin(), true});
            // Example: {"a":[1]} opens the map and then the list, so the depth is 2.
            written.depth = std::max(written.depth, open.size());
        } else {
            written.text += value.dump();
        }
    };
    begin(root);
    while (!open.empty()) {
        Open& top = open.back();
        // A container with no children left gets its closing bracket and is popped; the loop then
        // resumes in its parent.
        if (top.next == top.container->end()) {
            written.text += top.container->is_object() ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (!top.first) {
            written.text += ',';
        }
        top.first = false;
        if (top.container->is_object()) {
            // The key goes through dump, so its quotes and control characters are escaped as JSON.
            written.text += Json(top.next.key()).dump();
            written.text += ':';
        }
        const Json& child = *top.next;
        // Advanced before begin is called, because begin may push to open and reallocate the
        // vector under top.
        ++top.next;
        begin(child); // may grow `open`: `top` is not used again
    }
    return written;
}

} // namespace

JsonDocument documentOf(const Json& value, std::string_view record) {
    WrittenJson written;
    // Errors from writing, such as dump throwing on text that is not valid UTF-8, become
    // ConversionError naming the record.
    try {
        written = writtenJson(value);
    } catch (const std::exception& error) {
        throw ConversionError(std::string(record) + ": " + error.what());
    }
    // The nesting limit is set one above the deepest nesting written, so a deep value built in
    // memory is not refused for its depth; a failed read still becomes a ConversionError.
    auto document = JsonDocument::readNested(std::move(written.text), written.depth + 1);
    if (!document) {
        throw ConversionError(std::string(record) + ": " + document.error());
    }
    return std::move(*document);
}

} // namespace pdv::core
