// The catalogue's reader, which keeps its parser between reads, against a fresh JsonDocument for
// every text: the same answers give the same items or the same message, whatever was read before.
#include "core/json_document.h"
#include "core/models/element_reader.h"
#include "core/models/item.h"
#include "core/reusable_json_reader.h"

#include <gtest/gtest.h>
#include <string>
#include <variant>
#include <vector>

namespace pdv::core {
namespace {

// The items of an answer, or the message that refused it.
using Outcome = std::variant<std::vector<Item>, std::string>;

Outcome itemsOf(const std::expected<JsonElement, std::string>& root) {
    if (!root) {
        return root.error();
    }
    try {
        return recordsFromElementArray<Item>(elementUnder(*root, "content"), "Item");
    } catch (const ConversionError& error) {
        return std::string(error.what());
    }
}

Outcome throughFreshDocument(const std::string& text) {
    const auto document = JsonDocument::read(text);
    if (!document) {
        return document.error();
    }
    return itemsOf(document->root());
}

std::string nested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// A catalogue of `count` items, long enough to make the reader grow its buffers.
std::string catalogue(int count) {
    std::string text = R"({"content":[)";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                R"(,"name":"Item número )" + std::to_string(i) +
                R"(","price":"5.50","available":"3","type":"Product","cfop":"5102"})";
    }
    return text + "]}";
}

TEST(ReusableJsonReaderTest, GivesWhatAFreshDocumentGives) {
    struct Case {
        std::string text;
        const char* refusal; // the start of the message; null when the items are read
    };
    const Case cases[] = {
        {R"({"content": [{"id": 1, "name": "Corte", "amount": 45.0, "type": "Service"}]})",
         nullptr},
        {catalogue(2000), nullptr},
        {R"({"content": [{"id": 2, "type": "Combo", "items": [{"item": {"id": 1}}]}]})", nullptr},
        {"\xEF\xBB\xBF"
         R"({"content": [{"id": 3, "photo": null}]})",
         nullptr},
        {R"({"content": [{"id": 4, "id": 5}]})", nullptr},
        {R"({"content": []})", nullptr},
        {R"({"content": null})", "Item list: expected a list"},
        {R"({"content": {"id": 1}})", "Item list: expected a list"},
        {R"({"content": [{"id": "1"}]})", "Item.id: expected integer or null"},
        {R"({"content": [{"cfop": 5102}]})", "Item.cfop"},
        {R"({"content": [{"origin_id": "0"}]})", "Item.origin_id"},
        {R"({"content": [{"available": "muito"}]})", "Item.available"},
        {R"({"content": [{"items": [1]}]})", "Item.items"},
        {R"({"content": [{"id": 1}, 7]})", "Item"},
        {R"({"content": [{"id": 1})", "not JSON"},
        {"", "not JSON"},
        {"{\"content\": [{\"name\": \"\xFF\"}]}", "not JSON"},
        {R"({"content": [{"id": 123456789012345678901234}]})", "not JSON"},
        {R"({"content": )" + nested(511) + "}", "Item: expected an object"},
        {R"({"content": )" + nested(512) + "}", "nested deeper than 512 levels"},
        {catalogue(3), nullptr},
        {catalogue(5000), nullptr},
    };
    // One reader for all: each text is read into the buffers the ones before left, grown or not.
    ReusableJsonReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 120));
        const Outcome fresh = throughFreshDocument(c.text);
        EXPECT_EQ(itemsOf(reader.read(c.text)), fresh);
        if (c.refusal) {
            ASSERT_TRUE(std::holds_alternative<std::string>(fresh));
            EXPECT_TRUE(std::get<std::string>(fresh).starts_with(c.refusal))
                << std::get<std::string>(fresh);
        } else {
            EXPECT_TRUE(std::holds_alternative<std::vector<Item>>(fresh));
        }
    }
}

} // namespace
} // namespace pdv::core
