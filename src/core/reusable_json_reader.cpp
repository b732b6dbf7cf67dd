#include "core/reusable_json_reader.h"

#include "core/api/answer_reading.h"

#include <simdjson.h>
#include <string_view>
#include <utility>

namespace pdv::core {

ReusableJsonReader::ReusableJsonReader() : parser_(std::make_unique<simdjson::dom::parser>()) {}
ReusableJsonReader::~ReusableJsonReader() = default;

std::expected<JsonElement, std::string> ReusableJsonReader::read(std::string text) {
    std::string_view json = text;
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (json.starts_with(byteOrderMark)) {
        json.remove_prefix(byteOrderMark.size());
    }
    if (jsonNestingDepth(json, maxJsonNesting) > maxJsonNesting) {
        return std::unexpected("nested deeper than " + std::to_string(maxJsonNesting) + " levels");
    }
    // The reader may look up to SIMDJSON_PADDING bytes past the end: reserve them (a string that
    // already has the room is not copied).
    const std::size_t offset = text.size() - json.size();
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    json = std::string_view(text).substr(offset);
    // The parser's depth counts the document itself: one more than the nesting it accepts. It is
    // set once; a longer text later grows the buffers and keeps the depth.
    if (parser_->capacity() == 0 &&
        parser_->allocate(json.size(), maxJsonNesting + 1) != simdjson::SUCCESS) {
        return std::unexpected(std::string("not JSON"));
    }
    JsonElement root;
    if (parser_->parse(json.data(), json.size(), /*realloc_if_needed=*/false).get(root) !=
        simdjson::SUCCESS) {
        return std::unexpected(std::string("not JSON"));
    }
    // The parsed form holds its own copy of every string: the text goes at the return.
    return root;
}

} // namespace pdv::core
