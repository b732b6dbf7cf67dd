#pragma once

#include "core/json.h"
#include "core/models/conversion_error.h"

#include <string>
#include <vector>

namespace pdv::core {

// Maps a JSON list of objects to records, in order; anything but a list (or a bad element) fails
// the whole conversion.
template <typename Record>
std::vector<Record> recordsFromJsonArray(const Json& list, const char* record) {
    if (!list.is_array()) {
        throw ConversionError(std::string(record) + " list: expected a list");
    }
    std::vector<Record> out;
    out.reserve(list.size());
    for (const Json& element : list) {
        out.push_back(Record::fromJson(element));
    }
    return out;
}

} // namespace pdv::core
