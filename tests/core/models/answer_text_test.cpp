// Records read from an answer's own text through JsonDocument, where the compact reader could
// part from the `Json` one: numbers at the edges, escapes, repeated keys, damaged texts, a byte
// order mark, nesting, and a key absent against a key null.
#include "conversion_support.h"
#include "core/json_document.h"
#include "core/models/element_reader.h"

#include <gtest/gtest.h>
#include <string>

namespace pdv::core {
namespace {

using testing::expectConversionError;

JsonDocument documentFrom(const std::string& text) {
    auto document = JsonDocument::read(text);
    if (!document) {
        throw std::runtime_error("unreadable: " + document.error());
    }
    return std::move(*document);
}

Sale saleFrom(const std::string& text) {
    const JsonDocument document = documentFrom(text);
    return recordFromElement<Sale>(document.root());
}

TEST(AnswerTextTest, IntegersAtTheEdges) {
    struct Case {
        const char* id;
        std::optional<std::int64_t> read; // nullopt: refused naming Sale.id
    };
    const Case cases[] = {
        {"5", 5},
        {"-0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"1.0", std::nullopt},                 // a real, even when whole
        {"-0.0", std::nullopt},                // likewise
        {"1e2", std::nullopt},                 // an exponent makes a real
        {"9223372036854775808", std::nullopt}, // past int64
        {"18446744073709551615", std::nullopt},
        {"\"5\"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"id": )") + c.id + "}";
        SCOPED_TRACE(text);
        if (c.read) {
            EXPECT_EQ(saleFrom(text).id, c.read);
        } else {
            expectConversionError([&] { saleFrom(text); }, "Sale.id: expected integer or null");
        }
    }
}

TEST(AnswerTextTest, NumbersWhereNumbersOrTextsAreAccepted) {
    EXPECT_DOUBLE_EQ(saleFrom(R"({"total": 18446744073709551615})").total, 18446744073709551615.0);
    EXPECT_DOUBLE_EQ(saleFrom(R"({"total": -0})").total, 0.0);
    EXPECT_DOUBLE_EQ(saleFrom(R"({"total": 1.5e2})").total, 150.0);
    // An integer past 64 bits leaves the whole answer unread (the `Json` reader took it as a
    // real): a parse failure either way, never a wrong figure.
    EXPECT_FALSE(JsonDocument::read(R"({"total": 123456789012345678901234})"));
}

TEST(AnswerTextTest, EscapedUnicodeIsDecodedAndBrokenEscapesAreRefused) {
    EXPECT_EQ(saleFrom(R"({"status": "Jo\u00e3o \ud83d\ude00 \"x\"\n"})").status,
              "João \xF0\x9F\x98\x80 \"x\"\n");
    EXPECT_EQ(saleFrom("{\"status\": \"Concei\xC3\xA7\xC3\xA3o\"}").status, "Conceição");
    for (const char* bad : {R"({"status": "\ud800"})", R"({"status": "\u12"})",
                            "{\"status\": \"\xC3\x28\"}", "{\"status\": \"\xFF\"}"}) {
        SCOPED_TRACE(bad);
        const auto document = JsonDocument::read(bad);
        ASSERT_FALSE(document);
        EXPECT_EQ(document.error(), "not JSON");
    }
}

TEST(AnswerTextTest, TheLastOfARepeatedKeyCounts) {
    EXPECT_EQ(saleFrom(R"({"id": 1, "id": 2})").id, 2);
    // A refused value followed by an accepted one is not looked at.
    EXPECT_EQ(saleFrom(R"({"id": "x", "id": 3})").id, 3);
    expectConversionError([] { saleFrom(R"({"id": 3, "id": "x"})"); }, "Sale.id");
    // A copied map keeps the first place and the last value of a repeated key.
    const Sale sale = saleFrom(R"({"salesman": {"id": 7, "name": "Bruna", "id": 8}})");
    ASSERT_TRUE(sale.salesman);
    EXPECT_EQ(sale.salesman->dump(), R"({"id":8,"name":"Bruna"})");
}

TEST(AnswerTextTest, DamagedTextsAreRefusedAsNotJson) {
    for (const char* bad :
         {R"({"status": "DON)", R"([{"id": 1})", R"({"id": 1,})", R"({"id" 1})", R"({"id": 01})",
          R"({"id": 1} x)", "", "   ", R"({'id': 1})", R"({"id": NaN})", R"({"id": .5})"}) {
        SCOPED_TRACE(bad);
        const auto document = JsonDocument::read(bad);
        ASSERT_FALSE(document);
        EXPECT_EQ(document.error(), "not JSON");
    }
}

TEST(AnswerTextTest, AByteOrderMarkIsSkippedOnlyAtTheStart) {
    EXPECT_EQ(saleFrom("\xEF\xBB\xBF{\"id\": 5}").id, 5);
    EXPECT_FALSE(JsonDocument::read("{\"id\": \xEF\xBB\xBF 5}"));
    EXPECT_FALSE(JsonDocument::read("\xEF\xBB\xBF"));
}

TEST(AnswerTextTest, NestingIsLimitedBeforeReading) {
    auto nested = [](std::size_t depth) {
        return std::string(depth, '[') + std::string(depth, ']');
    };
    EXPECT_TRUE(JsonDocument::read(nested(512)));
    const auto tooDeep = JsonDocument::read(nested(513));
    ASSERT_FALSE(tooDeep);
    EXPECT_EQ(tooDeep.error(), "nested deeper than 512 levels");
    // The same at the limit with a value innermost, and with maps.
    const auto holding = [](std::size_t depth) {
        return std::string(depth, '[') + "1" + std::string(depth, ']');
    };
    EXPECT_TRUE(JsonDocument::read(holding(512)));
    EXPECT_FALSE(JsonDocument::read(holding(513)));
    const auto maps = [](std::size_t depth) {
        std::string text;
        for (std::size_t i = 0; i < depth; ++i)
            text += R"({"a":)";
        return text + "null" + std::string(depth, '}');
    };
    EXPECT_TRUE(JsonDocument::read(maps(512)));
    EXPECT_EQ(JsonDocument::read(maps(513)).error(), "nested deeper than 512 levels");
    // Brackets inside texts do not count.
    EXPECT_TRUE(JsonDocument::read("{\"note\": \"" + std::string(600, '[') + "\"}"));
    // Within the limit, a copied map deeper than its own limit is refused by name.
    std::string deepSalesman = R"({"salesman": )";
    for (int i = 0; i < 100; ++i) {
        deepSalesman += R"({"a": )";
    }
    deepSalesman += "1" + std::string(101, '}');
    expectConversionError([&] { saleFrom(deepSalesman); }, "Sale.salesman: nested deeper than 64");
}

TEST(AnswerTextTest, AnAbsentKeyCountsAsNull) {
    auto both = [](const char* absent, const char* null, auto check) {
        SCOPED_TRACE(null);
        const JsonDocument withoutKey = documentFrom(absent);
        const JsonDocument withNull = documentFrom(null);
        check(withoutKey.root(), withNull.root());
    };
    both("{}", R"({"customer": null, "salesman": null, "sale_items": null, "total": null})",
         [](const JsonElement& absent, const JsonElement& null) {
             EXPECT_EQ(recordFromElement<Sale>(absent), recordFromElement<Sale>(null));
             EXPECT_EQ(recordFromElement<Sale>(null).customerName, Sale::counterSaleName);
         });
    both(R"({"qty": "1"})", R"({"qty": "1", "price": null, "measurement_id": null, "items": null})",
         [](const JsonElement& absent, const JsonElement& null) {
             EXPECT_EQ(recordFromElement<SaleItem>(absent), recordFromElement<SaleItem>(null));
             EXPECT_EQ(recordFromElement<SaleItem>(null).measurementId, "UNID");
         });
    // A required value is refused the same way, absent or null.
    both("{}", R"({"qty": null})", [](const JsonElement& absent, const JsonElement& null) {
        for (const JsonElement* line : {&absent, &null}) {
            expectConversionError([&] { recordFromElement<SaleItem>(*line); },
                                  "SaleItem.qty: expected numeric text, got null");
        }
    });
    both(R"({"opened_by": {}})", R"({"opened_by": {}, "created_at": null})",
         [](const JsonElement& absent, const JsonElement& null) {
             for (const JsonElement* cashier : {&absent, &null}) {
                 expectConversionError([&] { recordFromElement<Cashier>(*cashier); },
                                       "Cashier.created_at: expected a date-time text");
             }
         });
}

TEST(AnswerTextTest, ListsAndTheValuesUnderKeys) {
    const JsonDocument document =
        documentFrom(R"({"content": {"sales": [{"id": 1}, {"id": 2}], "sales": [{"id": 3}]}})");
    const auto sales = recordsFromElementArray<Sale>(
        elementUnder(elementUnder(document.root(), "content"), "sales"), "Sale");
    ASSERT_EQ(sales.size(), 1u);
    EXPECT_EQ(sales[0].id, 3);
    // Under a key of something that is not a map, or a missing key: null, refused as a list.
    for (const char* key : {"missing", "content"}) {
        SCOPED_TRACE(key);
        const JsonElement under = elementUnder(elementUnder(document.root(), "content"), key);
        expectConversionError([&] { recordsFromElementArray<Sale>(under, "Sale"); },
                              "Sale list: expected a list");
    }
    EXPECT_TRUE(elementUnder(documentFrom("[1]").root(), "content").is_null());
}

TEST(AnswerTextTest, ADocumentOutlivesTheTextItWasReadFrom) {
    std::string text = R"({"content": [{"id": 1, "name": "Shampoo"}]})";
    auto document = JsonDocument::read(text);
    text.assign(text.size(), 'x');
    ASSERT_TRUE(document);
    JsonDocument moved = std::move(*document);
    const auto items = recordsFromElementArray<Item>(elementUnder(moved.root(), "content"), "Item");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "Shampoo");
}

} // namespace
} // namespace pdv::core
