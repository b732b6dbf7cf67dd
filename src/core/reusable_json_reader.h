#pragma once

#include "core/json_document.h"

#include <expected>
#include <memory>
#include <string>

namespace simdjson::dom {
class parser;
}

namespace pdv::core {

// Reads large JSON texts one after another into the same parser, which keeps its buffers between
// reads. For an answer read again and again (the catalogue, at every opening of the sale screen):
// after the first read the same memory serves each read, where a fresh JsonDocument takes new
// buffers every time, and the heap they leave behind grows the program with each reading.
// The buffers are as large as the largest text read so far; the touched part of them stays
// resident for the reader's life.
class ReusableJsonReader {
public:
    ReusableJsonReader();
    ReusableJsonReader(const ReusableJsonReader&) = delete;
    ReusableJsonReader& operator=(const ReusableJsonReader&) = delete;
    ~ReusableJsonReader();

    // As JsonDocument::read, with its rules and messages (a leading byte order mark is skipped;
    // "nested deeper than 512 levels", "not JSON"): the text is taken over and let go once read.
    // The root lives until the next read or the reader's end.
    std::expected<JsonElement, std::string> read(std::string text);

private:
    std::unique_ptr<simdjson::dom::parser> parser_;
};

} // namespace pdv::core
