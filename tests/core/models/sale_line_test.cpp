/*
 * Reads SaleItem, ComboComponent and SalePayment from parsed JSON. The checks cover defaults for
 * absent or null keys, the exact JSON kind each key must have, and the ConversionError raised on a
 * mismatch, which names the type and key. A Combo line is read together with its nested
 * components. A line and a component expect opposite kinds for csosn_id and origin_id.
 */
#include "conversion_support.h"
#include "core/models/sale_item.h"
#include "core/models/sale_payment.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

using testing::expectConversionError;
using testing::parse;

TEST(SaleItemTest, ReadsALineWithDefaults) {
    SaleItem line = SaleItem::fromJson(parse(R"({"id": 10, "item_id": 501, "item_type": "Product",
        "item_name": "Pomada Modeladora 150g", "price": "45.90", "qty": "2.000"})"));
    EXPECT_EQ(line.id, 10);
    EXPECT_EQ(line.itemName, "Pomada Modeladora 150g");
    // With measurement_id absent the line gets UNID; the reads below show that null also falls
    // back to UNID, while given text such as KG is kept.
    EXPECT_EQ(line.measurementId, "UNID");
    // price and qty arrive as numeric text and are read into doubles; discount and subtotal are
    // absent here and default to zero.
    EXPECT_DOUBLE_EQ(line.price, 45.9);
    EXPECT_DOUBLE_EQ(line.qty, 2.0);
    EXPECT_DOUBLE_EQ(line.discount, 0.0);
    EXPECT_DOUBLE_EQ(line.subtotal, 0.0);
    EXPECT_TRUE(line.items.empty());
    EXPECT_EQ(SaleItem::fromJson(parse(R"({"qty": "1", "measurement_id": null})")).measurementId,
              "UNID");
    EXPECT_EQ(
        SaleItem::fromJson(parse(R"({"qty": "0.350", "measurement_id": "KG"})")).measurementId,
        "KG");
}

// Each input fails on qty for both types: a missing key, null, an integer, a real and non-numeric
// text are all refused, so qty must be text that reads as a number.
TEST(SaleItemTest, QuantityIsRequiredNumericText) {
    for (const char* bad :
         {R"({})", R"({"qty": null})", R"({"qty": 1})", R"({"qty": 1.0})", R"({"qty": "um"})"}) {
        SCOPED_TRACE(bad);
        // Each type reports the refusal under its own name, so the same bad input gives
        // SaleItem.qty here and ComboComponent.qty below.
        expectConversionError([&] { SaleItem::fromJson(parse(bad)); }, "SaleItem.qty");
        expectConversionError([&] { ComboComponent::fromJson(parse(bad)); }, "ComboComponent.qty");
    }
}

TEST(SaleItemTest, ComboLineCarriesItsComponents) {
    // Components come back in list order; the first fills every fiscal field, the second is a
    // service with its own measurement_id.
    SaleItem line = SaleItem::fromJson(parse(R"({"id": 11, "item_type": "Combo", "qty": "1",
        "items": [
          {"id": 12, "parent_id": 11, "csosn_id": 102, "origin_id": "0", "item_type": "Product",
           "item_name": "Shampoo Anticaspa", "pis_cst_id": "49", "cofins_cst_id": "49",
           "cfop_id": "5102", "ncm_id": "33051000", "price": "30.00", "qty": "1"},
          {"id": 13, "parent_id": 11, "item_type": "Service", "item_name": "Corte Masculino",
           "price": "40.00", "qty": "1", "measurement_id": "SERV"}]})"));
    ASSERT_EQ(line.items.size(), 2u);
    const ComboComponent& product = line.items[0];
    EXPECT_EQ(product.parentId, 11);
    EXPECT_EQ(product.csosnId, 102);
    EXPECT_EQ(product.originId, "0");
    EXPECT_EQ(product.cfopId, "5102");
    // The first component omits measurement_id, so it falls back to UNID just as a line does.
    EXPECT_EQ(product.measurementId, "UNID");
    EXPECT_DOUBLE_EQ(product.price, 30.0);
    EXPECT_EQ(line.items[1].measurementId, "SERV");

    // A single null element fails the whole line, and the error is reported under SaleItem.items
    // rather than under a component.
    expectConversionError(
        [] { SaleItem::fromJson(parse(R"({"qty": "1", "items": [{"qty": "1"}, null]})")); },
        "SaleItem.items");
    // An object where the list belongs is refused too, so items must be an array of objects.
    expectConversionError([] { SaleItem::fromJson(parse(R"({"qty": "1", "items": {}})")); },
                          "SaleItem.items");
}

TEST(SaleItemTest, ComboComponentTypesDifferFromTheLine) {
    // csosn_id is text on a line and an integer on a component; origin_id the other way round.
    EXPECT_NO_THROW(
        SaleItem::fromJson(parse(R"({"qty": "1", "csosn_id": "102", "origin_id": 0})")));
    EXPECT_NO_THROW(
        ComboComponent::fromJson(parse(R"({"qty": "1", "csosn_id": 102, "origin_id": "0"})")));
    // With the kinds swapped, each read fails on the key named, so neither type converts between
    // integer and text for these keys.
    expectConversionError([] { SaleItem::fromJson(parse(R"({"qty": "1", "csosn_id": 102})")); },
                          "SaleItem.csosn_id");
    expectConversionError([] { SaleItem::fromJson(parse(R"({"qty": "1", "origin_id": "0"})")); },
                          "SaleItem.origin_id");
    expectConversionError(
        [] { ComboComponent::fromJson(parse(R"({"qty": "1", "csosn_id": "102"})")); },
        "ComboComponent.csosn_id");
    expectConversionError(
        [] { ComboComponent::fromJson(parse(R"({"qty": "1", "origin_id": 0})")); },
        "ComboComponent.origin_id");
}

TEST(SalePaymentTest, DefaultsAndTextForms) {
    // Only amount is given: parcels defaults to 0, nsu to empty text, sefazID to empty, and
    // companyPaymentMethodId to the text null rather than to empty text.
    SalePayment p = SalePayment::fromJson(parse(R"({"amount": "50.00"})"));
    EXPECT_DOUBLE_EQ(p.amount, 50.0);
    EXPECT_EQ(p.parcels, 0);
    EXPECT_EQ(p.nsu, "");
    EXPECT_EQ(p.companyPaymentMethodId, "null");
    EXPECT_FALSE(p.sefazID.has_value());

    struct Case {
        const char* method;
        const char* text;
    };
    // company_payment_method_id is always kept as text: the integer 3 becomes 3, the string 7
    // stays 7, null becomes the word null and the real 2.0 is written as 2.0.
    const Case cases[] = {{"3", "3"}, {R"("7")", "7"}, {"null", "null"}, {"2.0", "2.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        Json json = parse(R"({"amount": "1"})");
        // The key is set after parsing, so each case can put any JSON kind into the same base
        // payment.
        json["company_payment_method_id"] = parse(c.method);
        EXPECT_EQ(SalePayment::fromJson(json).companyPaymentMethodId, c.text);
    }

    // payment_method_sefaz_id ends up in sefazID; payment_method_name is supplied but no check
    // reads it back.
    SalePayment card = SalePayment::fromJson(
        parse(R"({"id": 8, "parcels": 3, "amount": "150.00", "company_payment_method_id": 2,
                  "payment_method_name": "Cartão de Crédito", "nsu": "004512",
                  "payment_method_sefaz_id": "03"})"));
    EXPECT_EQ(card.parcels, 3);
    EXPECT_EQ(card.nsu, "004512");
    EXPECT_EQ(card.sefazID, "03");
}

TEST(SalePaymentTest, RefusesWrongTypes) {
    struct Case {
        const char* json;
        const char* where;
    };
    // amount must be numeric text, like qty. parcels must be an integer, so 3.0 is refused. nsu
    // must be text. company_payment_method_id refuses an object.
    const Case cases[] = {
        {R"({})", "SalePayment.amount"},
        {R"({"amount": 50.0})", "SalePayment.amount"},
        {R"({"amount": "1", "parcels": "3"})", "SalePayment.parcels"},
        {R"({"amount": "1", "parcels": 3.0})", "SalePayment.parcels"},
        {R"({"amount": "1", "nsu": 4512})", "SalePayment.nsu"},
        {R"({"amount": "1", "company_payment_method_id": {"id": 2}})",
         "SalePayment.company_payment_method_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        expectConversionError([&] { SalePayment::fromJson(parse(c.json)); }, c.where);
    }
}

} // namespace
} // namespace pdv::core
