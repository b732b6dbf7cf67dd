#include "core/json_document.h"

#include "core/api/answer_reading.h"

#include <algorithm>
#include <simdjson.h>
#include <utility>

namespace pdv::core {

// Only the parsed form stays: the text and the parser's working buffers (an index entry for every
// structural character) are let go as soon as the text is read, so a large answer is held once
// while it is converted into records.
struct JsonDocument::Parsed {
    simdjson::dom::document document;
    simdjson::dom::element root;
};

JsonDocument::JsonDocument(std::unique_ptr<Parsed> parsed) : parsed_(std::move(parsed)) {}
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
JsonDocument::~JsonDocument() = default;

const JsonElement& JsonDocument::root() const {
    return parsed_->root;
}

std::expected<JsonDocument, std::string> JsonDocument::read(std::string text) {
    return readNested(std::move(text), maxJsonNesting);
}

std::expected<JsonDocument, std::string> JsonDocument::readNested(std::string text,
                                                                  std::size_t nestingLimit) {
    auto parsed = std::make_unique<Parsed>();
    simdjson::dom::parser parser;
    auto root = readJsonInto(parser, parsed->document, paddedJsonText(text), nestingLimit);
    if (!root) {
        return std::unexpected(std::move(root.error()));
    }
    parsed->root = *root;
    return JsonDocument(std::move(parsed));
}

std::string_view paddedJsonText(std::string& text) {
    std::string_view json = text;
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (json.starts_with(byteOrderMark)) {
        json.remove_prefix(byteOrderMark.size());
    }
    // The reader may look up to SIMDJSON_PADDING bytes past the end: reserve them (a string that
    // already has the room is not copied).
    const std::size_t offset = text.size() - json.size();
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    return std::string_view(text).substr(offset);
}

std::expected<JsonElement, std::string> readJsonInto(simdjson::dom::parser& parser,
                                                     simdjson::dom::document& document,
                                                     std::string_view json,
                                                     std::size_t nestingLimit) {
    JsonElement root;
    const auto parse = [&](std::size_t depth) {
        // A parser that already has the room keeps its buffers (a kept parser reads again in the
        // same memory).
        if (parser.capacity() < json.size() || parser.max_depth() != depth) {
            if (parser.allocate(std::max(parser.capacity(), json.size()), depth) !=
                simdjson::SUCCESS) {
                return simdjson::MEMALLOC;
            }
        }
        return parser
            .parse_into_document(document, json.data(), json.size(), /*realloc_if_needed=*/false)
            .get(root);
    };
    // The reader counts the open lists and maps itself, so the nesting is limited while the text
    // is read, with no scan of its own. It refuses a list or map that would open at its depth, but
    // does not count an empty innermost one: read with the limit as its depth, whatever it accepts
    // is nested within the limit, and only a text it refuses is counted exactly.
    auto read = parse(nestingLimit);
    if (read == simdjson::DEPTH_ERROR) {
        if (jsonNestingDepth(json, nestingLimit) > nestingLimit) {
            return std::unexpected("nested deeper than " + std::to_string(nestingLimit) +
                                   " levels");
        }
        read = parse(nestingLimit + 1);
    }
    if (read != simdjson::SUCCESS) {
        return std::unexpected(std::string("not JSON"));
    }
    return root;
}

const JsonElement& nullElement() {
    static const auto document = [] {
        auto read = JsonDocument::read("null");
        return std::move(*read);
    }();
    return document.root();
}

JsonElement elementUnder(const JsonElement& value, std::string_view key) {
    simdjson::dom::object object;
    if (value.get(object) != simdjson::SUCCESS) {
        return nullElement();
    }
    JsonElement found = nullElement();
    for (const auto field : object) {
        if (field.key == key) {
            found = field.value;
        }
    }
    return found;
}

} // namespace pdv::core
