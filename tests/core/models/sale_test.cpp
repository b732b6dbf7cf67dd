/*
 * Reads a Sale with Sale::fromJson and a list of sales with salesFromJsonArray. The customer,
 * canceller, cashier and salesman keys each accept only certain JSON shapes. Totals and dates are
 * parsed by their own rules. Some keys are checked for kind without being stored. Errors from
 * nested lines and payments fail the whole sale. hasProducts is derived from the item types of the
 * lines.
 */
#include "conversion_support.h"
#include "core/models/sale.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using testing::expectConversionError;
using testing::parse;

TEST(SaleTest, CustomerFormsGiveNameIdAndTaxId) {
    struct Case {
        const char* json;
        std::optional<std::int64_t> id;
        std::optional<std::string> name;
        std::optional<std::string> taxId;
    };
    // A missing or null customer and a bare string all give id 0 and the counter-sale name, and
    // the string becomes the tax id. An object supplies all three, and an object with null fields
    // leaves all three empty instead of defaulting.
    const Case cases[] = {
        {R"({"customer": null})", 0, "VENDA BALCÃO", std::nullopt},
        {R"({})", 0, "VENDA BALCÃO", std::nullopt},
        {R"({"customer": "123.456.789-09"})", 0, "VENDA BALCÃO", "123.456.789-09"},
        {R"({"customer": {"id": 42, "short_name": "Ana Souza", "federal_tax_id": "52998224725"}})",
         42, "Ana Souza", "52998224725"},
        {R"({"customer": {"id": null, "short_name": null}})", std::nullopt, std::nullopt,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Sale sale = Sale::fromJson(parse(c.json));
        EXPECT_EQ(sale.customerId, c.id);
        EXPECT_EQ(sale.customerName, c.name);
        EXPECT_EQ(sale.customerFederalTaxId, c.taxId);
    }
    // A number is none of the accepted customer shapes. A string id inside the object is refused
    // under the nested path Sale.customer.id.
    expectConversionError([] { Sale::fromJson(parse(R"({"customer": 7})")); }, "Sale.customer");
    expectConversionError([] { Sale::fromJson(parse(R"({"customer": {"id": "7"}})")); },
                          "Sale.customer.id");
}

TEST(SaleTest, CancellerAndCashierAreIdsOfObjectsOrZero) {
    Sale sale = Sale::fromJson(parse(R"({"deleted_by": {"id": 9}, "cashier": {"id": 3}})"));
    EXPECT_EQ(sale.canceledBy, 9);
    EXPECT_EQ(sale.cashierId, 3);
    // A bare number for cashier is not taken as an id: canceller and cashier both fall back to 0
    // without an error.
    Sale plain = Sale::fromJson(parse(R"({"deleted_by": null, "cashier": 3})"));
    EXPECT_EQ(plain.canceledBy, 0);
    EXPECT_EQ(plain.cashierId, 0);
}

TEST(SaleTest, TotalsAcceptNumbersAndNumericText) {
    struct Case {
        const char* json;
        double total;
    };
    // total accepts a JSON integer, a JSON real or numeric text with a dot; null and an absent key
    // give 0.
    const Case cases[] = {
        {R"({"total": 12.5})", 12.5},
        {R"({"total": "12.50"})", 12.5},
        {R"({"total": 12})", 12},
        {R"({"total": null})", 0},
        {R"({})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_DOUBLE_EQ(Sale::fromJson(parse(c.json)).total, c.total);
    }
    // Comma-decimal text, a boolean, an array and empty text are each refused, so empty text is
    // not read as 0 the way null is.
    for (const char* bad :
         {R"({"total": "12,50"})", R"({"total": true})", R"({"total": [1]})", R"({"total": ""})"}) {
        SCOPED_TRACE(bad);
        expectConversionError([&] { Sale::fromJson(parse(bad)); }, "Sale.total");
    }
}

TEST(SaleTest, DatesUseTheirOwnReadings) {
    // Each date key has its own accepted form: created_at with milliseconds and an offset,
    // emission_at ending in Z, and deleted_at with no zone at all.
    Sale sale = Sale::fromJson(parse(R"({"created_at": "2024-03-05T14:22:31.123-03:00",
                                         "emission_at": "2024-03-05T17:22:40Z",
                                         "deleted_at": "2024-03-06T09:00:00"})"));
    // The -03:00 offset is not applied: the local 14:22:31 is kept as written, 123 milliseconds
    // are stored as 123000, and the final flag is set only for the Z form below.
    EXPECT_EQ(sale.createdAt, (DateTime{2024, 3, 5, 14, 22, 31, 123000, false}));
    EXPECT_EQ(sale.emissionAt, (DateTime{2024, 3, 5, 17, 22, 40, 0, true}));
    // deleted_at is stored in canceledAt.
    EXPECT_EQ(sale.canceledAt, (DateTime{2024, 3, 6, 9, 0, 0, 0, false}));

    EXPECT_FALSE(Sale::fromJson(parse("{}")).createdAt.has_value());
    // A space in place of T, a numeric timestamp and a day/month/year text are each refused under
    // the key being read.
    expectConversionError([] { Sale::fromJson(parse(R"({"created_at": "2024-03-05 14:22:31"})")); },
                          "Sale.created_at");
    expectConversionError([] { Sale::fromJson(parse(R"({"created_at": 1709648551})")); },
                          "Sale.created_at");
    expectConversionError([] { Sale::fromJson(parse(R"({"emission_at": "05/03/2024"})")); },
                          "Sale.emission_at");
}

TEST(SaleTest, CheckedKeysThatAreNotKept) {
    // professional_name and charged_name must be text or null even though the Sale keeps neither;
    // any other kind still fails the whole read.
    EXPECT_NO_THROW(
        Sale::fromJson(parse(R"({"professional_name": "Bruna", "charged_name": null})")));
    expectConversionError([] { Sale::fromJson(parse(R"({"professional_name": 5})")); },
                          "Sale.professional_name");
    expectConversionError([] { Sale::fromJson(parse(R"({"charged_name": {}})")); },
                          "Sale.charged_name");
}

TEST(SaleTest, SalesmanIsKeptAsAMap) {
    // salesman keeps the whole object, so fields besides id can be looked up by key later.
    Sale sale = Sale::fromJson(parse(R"({"salesman": {"id": 4, "name": "Bruna Lima"}})"));
    ASSERT_TRUE(sale.salesman.has_value());
    EXPECT_EQ((*sale.salesman)["name"], "Bruna Lima");
    EXPECT_FALSE(Sale::fromJson(parse(R"({"salesman": null})")).salesman.has_value());
    expectConversionError([] { Sale::fromJson(parse(R"({"salesman": "Bruna"})")); },
                          "Sale.salesman");
}

TEST(SaleTest, DeeplyNestedCopiedMapFailsWithoutCrashing) {
    std::string deep = R"({"salesman": )";
    // Json::parse runs outside the expected-error call, so it must accept this depth; only
    // Sale::fromJson is expected to refuse it with a ConversionError.
    constexpr int depth = 100000;
    deep += std::string(depth, '[') + std::string(depth, ']') + "}";
    Json json = Json::parse(deep);
    // A list where an object is expected is refused before anything is copied.
    expectConversionError([&] { Sale::fromJson(json); }, "Sale.salesman");

    // Here the salesman is an object, so the shape check passes and the refusal has to come from
    // the depth itself.
    std::string deepObject = R"({"salesman": )";
    for (int i = 0; i < depth; ++i) {
        deepObject += R"({"a": )";
    }
    // depth inner objects plus the outer one need depth + 1 closing braces.
    deepObject += "1" + std::string(depth + 1, '}');
    expectConversionError([&] { Sale::fromJson(Json::parse(deepObject)); }, "Sale.salesman");
}

TEST(SaleTest, LinesAndPaymentsMustBeListsOfObjects) {
    // A null sale_items gives an empty list, and the absent sale_payments is empty as well.
    Sale empty = Sale::fromJson(parse(R"({"sale_items": null})"));
    EXPECT_TRUE(empty.saleItems.empty());
    EXPECT_TRUE(empty.salePayments.empty());
    // An object, a list holding a number and a list mixing an object with text are each refused
    // under Sale.sale_items.
    for (const char* bad : {R"({"sale_items": {}})", R"({"sale_items": [1]})",
                            R"({"sale_items": [{"qty": "1"}, "x"]})"}) {
        SCOPED_TRACE(bad);
        expectConversionError([&] { Sale::fromJson(parse(bad)); }, "Sale.sale_items");
    }
    expectConversionError([] { Sale::fromJson(parse(R"({"sale_payments": "PIX"})")); },
                          "Sale.sale_payments");
    // A bad line fails the whole sale.
    expectConversionError([] { Sale::fromJson(parse(R"({"sale_items": [{"qty": 1}]})")); },
                          "SaleItem.qty");
}

TEST(SaleTest, HasProductsWhenAnyLineIsAProductOrCombo) {
    struct Case {
        const char* lines;
        bool expected;
    };
    // hasProducts is true when any line has item_type Product or Combo; an empty list, lines of
    // Service only, or a null type give false.
    const Case cases[] = {
        {"[]", false},
        {R"([{"item_type": "Service", "qty": "1"}])", false},
        {R"([{"item_type": "Service", "qty": "1"}, {"item_type": "Product", "qty": "1"}])", true},
        {R"([{"item_type": "Combo", "qty": "1"}])", true},
        {R"([{"item_type": null, "qty": "1"}])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // sale_items is set from each case's text, so one wrapper object serves every list.
        Json json = Json::object();
        json["sale_items"] = parse(c.lines);
        EXPECT_EQ(Sale::fromJson(json).hasProducts(), c.expected);
    }
}

TEST(SaleTest, ListHelperKeepsOrderAndRefusesNonLists) {
    // The input order is kept: ids 2 and then 1 come back in that order, not sorted.
    auto sales = salesFromJsonArray(parse(R"([{"id": 2}, {"id": 1}])"));
    ASSERT_EQ(sales.size(), 2u);
    EXPECT_EQ(sales[0].id, 2);
    EXPECT_EQ(sales[1].id, 1);
    // An object at the top is refused as Sale list; a list element that is not an object is
    // refused with the Sale prefix.
    expectConversionError([] { salesFromJsonArray(parse(R"({"id": 1})")); }, "Sale list");
    expectConversionError([] { salesFromJsonArray(parse(R"([{"id": 1}, 5])")); }, "Sale");
}

} // namespace
} // namespace pdv::core
