/*
 * Checks how Item, Product and Service records are read from parsed Json: which key supplies an
 * item's price text, that availability takes numbers or numeric text, that combo components are
 * copied only when given as a list of maps, and which value kinds each field refuses. Each case
 * parses a literal with parse and either compares the field read or expects a ConversionError
 * whose text names the field.
 */
#include "conversion_support.h"
#include "core/models/item.h"
#include "core/models/product.h"
#include "core/models/service.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using testing::expectConversionError;
using testing::parse;

TEST(ItemTest, PriceRule) {
    struct Case {
        const char* json;
        std::optional<std::string> price;
    };
    // A numeric amount wins over price and comes back as text with a point (10.0 gives "10.0"
    // despite price "9.99"). A textual amount yields to a non-null price ("11.00") but stands when
    // price is null or absent, and with neither key the price is nullopt.
    const Case cases[] = {
        {R"({"amount": 10.0, "price": "9.99"})", "10.0"},
        {R"({"amount": 12.5})", "12.5"},
        {R"({"amount": "12.50", "price": "11.00"})", "11.00"},
        {R"({"amount": "12.50", "price": null})", "12.50"},
        {R"({"price": "35.00"})", "35.00"},
        {R"({})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Item::fromJson(parse(c.json)).price, c.price);
    }
    // An amount written as the integer 10 is refused, so it must be a real or text; price must be
    // text, so the real 10.0 is refused.
    expectConversionError([] { Item::fromJson(parse(R"({"amount": 10})")); }, "Item.amount");
    expectConversionError([] { Item::fromJson(parse(R"({"price": 10.0})")); }, "Item.price");
}

TEST(ItemTest, AvailableAcceptsNumbersAndNumericText) {
    struct Case {
        const char* json;
        std::optional<double> available;
    };
    const Case cases[] = {{R"({"available": "12.5"})", 12.5},
                          {R"({"available": 7})", 7.0},
                          {R"({"available": 0.25})", 0.25},
                          {R"({"available": null})", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(Item::fromJson(parse(c.json)).available, c.available);
        // The same cases go through Product, so both records read availability alike.
        EXPECT_EQ(Product::fromJson(parse(c.json)).available, c.available);
    }
    expectConversionError([] { Item::fromJson(parse(R"({"available": "muito"})")); },
                          "Item.available");
    expectConversionError([] { Product::fromJson(parse(R"({"available": false})")); },
                          "Product.available");
}

TEST(ItemTest, ComboComponentsAreCopiedWhenPresent) {
    Item combo = Item::fromJson(parse(R"({"id": 900, "type": "Combo", "items": [
        {"item_id": 501, "item_type": "Product", "qty": "1"},
        {"item_id": 601, "item_type": "Service", "qty": "1"}]})"));
    ASSERT_TRUE(combo.items.has_value());
    ASSERT_EQ(combo.items->size(), 2u);
    // Components are kept as Json maps, so their keys stay reachable by name.
    EXPECT_EQ((*combo.items)[1]["item_id"], 601);
    EXPECT_FALSE(Item::fromJson(parse(R"({"items": null})")).items.has_value());
    EXPECT_FALSE(Item::fromJson(parse(R"({})")).items.has_value());
    // A list whose entries are not maps and a map in place of a list are both refused.
    expectConversionError([] { Item::fromJson(parse(R"({"items": [1, 2]})")); }, "Item.items");
    expectConversionError([] { Item::fromJson(parse(R"({"items": {"a": 1}})")); }, "Item.items");
}

TEST(ServiceTest, ReadsAService) {
    Service s = Service::fromJson(parse(R"({"id": 601, "available": 1, "courtesy_id": null,
        "name": "Corte Feminino", "amount": "80.00", "origin_id": "0",
        "photo_url": "https://cdn.exemplo.com.br/corte.jpg", "ncm": "00000000",
        "measurement_id": "SERV"})"));
    EXPECT_EQ(s.name, "Corte Feminino");
    EXPECT_EQ(s.amount, "80.00");
    EXPECT_EQ(s.originId, "0");
    EXPECT_EQ(s.available, 1);
    // Service.amount must be text and Service.available a number, the reverse of what these two
    // literals give.
    expectConversionError([] { Service::fromJson(parse(R"({"amount": 80.0})")); },
                          "Service.amount");
    expectConversionError([] { Service::fromJson(parse(R"({"available": "1"})")); },
                          "Service.available");
}

} // namespace
} // namespace pdv::core
