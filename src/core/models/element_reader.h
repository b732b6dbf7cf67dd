#pragma once

#include "core/json.h"
#include "core/json_document.h"
#include "core/models/conversion_error.h"
#include "core/models/element_records.h"
#include "core/text/date_time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// Strict, typed access to the keys of one object of a JsonDocument, with the rules and messages
// of FieldReader: an absent key counts as null; when a key repeats, the last value counts (as the
// `Json` reader keeps it); a value of a type that is not accepted throws ConversionError naming
// the record, the key and what was expected.
class ElementReader {
public:
    ElementReader(const JsonElement& object, std::string_view record);

    std::string_view record() const { return record_; }

    // The value under key, or a JSON null when the key is absent.
    JsonElement at(std::string_view key) const;

    // The same readings as FieldReader's namesakes.
    std::optional<std::int64_t> intOrNull(std::string_view key) const;
    std::optional<std::string> textOrNull(std::string_view key) const;
    std::optional<bool> boolOrNull(std::string_view key) const;
    std::optional<double> realOrNull(std::string_view key) const;
    double numericText(std::string_view key, std::optional<double> fallback) const;
    std::optional<double> numberOrNumericText(std::string_view key) const;
    JsonElement requiredObject(std::string_view key) const;
    std::string textOr(std::string_view key, std::string_view fallback) const;
    std::int64_t intOr(std::string_view key, std::int64_t fallback) const;
    std::string textForm(std::string_view key) const;
    std::optional<JsonElement> objectIfAny(std::string_view key) const;
    std::optional<JsonElement> objectOrNull(std::string_view key) const;
    std::optional<JsonElement> listOfObjectsOrNull(std::string_view key) const;
    // A `Json` copy of a value (an object or a list of objects), refused when nested deeper than
    // FieldReader::maxCopiedDepth.
    Json copied(std::string_view key, const JsonElement& value) const;
    std::optional<DateTime> backendTimestampOrNull(std::string_view key) const;
    DateTime requiredBackendTimestamp(std::string_view key) const;
    std::optional<DateTime> iso8601OrNull(std::string_view key) const;
    std::optional<DateTime> dateOrNull(std::string_view key) const;

    // The records of a list of objects under key, in order; an empty list when null or absent.
    template <typename Record> std::vector<Record> records(std::string_view key) const {
        std::vector<Record> out;
        if (const auto list = listOfObjectsOrNull(key)) {
            const simdjson::dom::array elements = list->get_array().value_unsafe();
            out.reserve(elements.size());
            for (const JsonElement element : elements) {
                out.push_back(recordFromElement<Record>(element));
            }
        }
        return out;
    }

    [[noreturn]] void fail(std::string_view key, std::string_view expected) const;
    [[noreturn]] void fail(std::string_view key, std::string_view expected,
                           const JsonElement& got) const;

private:
    // The object's keys, read once: a record reads most of its keys, mostly in the order the
    // backend writes them, so each lookup starts where the last one ended.
    struct Field {
        std::string_view key;
        JsonElement value;
    };
    static constexpr std::size_t keptFields = 48;
    const Field* fields() const { return spilled_.empty() ? kept_.data() : spilled_.data(); }

    std::array<Field, keptFields> kept_;
    std::vector<Field> spilled_; // objects with more keys than kept_ holds
    std::size_t count_ = 0;
    bool repeatedKeys_ = false;
    mutable std::size_t cursor_ = 0;
    std::string record_;
};

// The type name used in conversion messages, as jsonTypeName gives it for `Json`.
std::string elementTypeName(const JsonElement& value);

// Maps a list of objects to records, in order; anything but a list (or a bad element) fails the
// whole conversion with recordsFromJsonArray's message.
template <typename Record>
std::vector<Record> recordsFromElementArray(const JsonElement& list, const char* record) {
    simdjson::dom::array elements;
    if (list.get(elements) != simdjson::SUCCESS) {
        throw ConversionError(std::string(record) + " list: expected a list");
    }
    std::vector<Record> out;
    out.reserve(elements.size());
    for (const JsonElement element : elements) {
        out.push_back(recordFromElement<Record>(element));
    }
    return out;
}

// A `Json` value written out and read into a JsonDocument, for the records whose fromJson goes
// through their element conversion; a value that cannot be written or read fails the conversion.
JsonDocument documentOf(const Json& value, std::string_view record);

// Record::fromJson for the records read from elements.
template <typename Record> Record recordFromJsonValue(const Json& value, std::string_view record) {
    const JsonDocument document = documentOf(value, record);
    return recordFromElement<Record>(document.root());
}

// The list helpers' `Json` form for those records.
template <typename Record>
std::vector<Record> recordsFromJsonValue(const Json& value, const char* record) {
    const JsonDocument document = documentOf(value, record);
    return recordsFromElementArray<Record>(document.root(), record);
}

} // namespace pdv::core
