#include "core/reusable_json_reader.h"

#include "core/api/answer_reading.h"

#include <simdjson.h>
#include <utility>

namespace pdv::core {

ReusableJsonReader::ReusableJsonReader() : parser_(std::make_unique<simdjson::dom::parser>()) {}
ReusableJsonReader::~ReusableJsonReader() = default;

std::expected<JsonElement, std::string> ReusableJsonReader::read(std::string text) {
    // The parsed form holds its own copy of every string: the text goes at the return.
    return readJsonInto(*parser_, parser_->doc, paddedJsonText(text), maxJsonNesting);
}

} // namespace pdv::core
