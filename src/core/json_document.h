#pragma once

#include <cstddef>
#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace simdjson::dom {
class document;
class element;
class parser;
} // namespace simdjson::dom

namespace pdv::core {

// One value of a parsed JsonDocument. It lives as long as its document.
using JsonElement = simdjson::dom::element;

// A JSON text read once into a compact read-only form (simdjson's DOM), for the large backend
// answers that are converted into records. Small answers, the bodies the program writes and the
// session file stay `Json`. Movable; its elements stay valid when it moves.
class JsonDocument {
public:
    // Reads the text, taking it over (no copy when it already has room for the reader's padding).
    // A leading UTF-8 byte order mark is skipped. Fails with "nested deeper than 512 levels" or
    // "not JSON", as readJsonText does.
    static std::expected<JsonDocument, std::string> read(std::string text);
    // As read, with another nesting limit: for a text the program wrote itself from a value
    // already in memory, which may nest deeper than an answer may (the reader does not recurse).
    static std::expected<JsonDocument, std::string> readNested(std::string text,
                                                               std::size_t nestingLimit);

    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    ~JsonDocument();

    const JsonElement& root() const;

private:
    struct Parsed;
    explicit JsonDocument(std::unique_ptr<Parsed> parsed);
    std::unique_ptr<Parsed> parsed_;
};

// The value under a key of a map, the last one when the key repeats; a JSON null when the value
// is not a map or lacks the key.
JsonElement elementUnder(const JsonElement& value, std::string_view key);

// The text of an answer made ready for the reader: a leading UTF-8 byte order mark skipped, and
// room for the reader's padding reserved (a text that already has it is not copied).
std::string_view paddedJsonText(std::string& text);

// Reads a text made ready by paddedJsonText into a document with a parser, refused when nested
// deeper than the limit ("nested deeper than N levels") or not JSON ("not JSON"). A parser with
// room enough keeps its buffers. The root lives as long as the document.
std::expected<JsonElement, std::string> readJsonInto(simdjson::dom::parser& parser,
                                                     simdjson::dom::document& document,
                                                     std::string_view json,
                                                     std::size_t nestingLimit);

// A JSON null that lives as long as the program.
const JsonElement& nullElement();

} // namespace pdv::core
