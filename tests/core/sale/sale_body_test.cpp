/*
 * Checks how cart rows become the JSON body posted for a sale. saleItemsBody turns CartRow values
 * into sale item lines and expands each combo's catalogue components into children_attributes.
 * postSalesBody and salePaymentsBody wrap those lines with the header and the payments. The
 * expected texts fix the key order, which numbers are written as reals, which stay integers or
 * strings, and when the whole body is refused rather than posted.
 */
#include "core/sale/line_value.h"
#include "core/sale/sale_body.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// A combo of a product (qty 3) and a service (qty 1), as the catalogue sends its components.
Json comboComponents() {
    // The two parts add up to 115.00, the unit amount of combo(). The service's quantity is a
    // text, so a component's quantity must be readable from a string as well as a number.
    return Json::parse(R"([
      {"item": {"id": 502, "type": "Product", "name": "Pomada", "price": "25.00", "available": 5},
       "qty": 3, "subtotal": "75.00"},
      {"item": {"id": 601, "type": "Service", "name": "Corte", "price": "40.00"},
       "qty": "1", "subtotal": "40.00"}
    ])");
}

// An ordinary line with a discount: 2 × 30 − 5 = 55, the subtotal it carries.
CartRow product() {
    return {.name = "Shampoo",
            .quantity = 2,
            .amount = 30,
            .item_id = 503,
            .item_type = "Product",
            .discount = 5,
            .subtotal = 55};
}
CartRow combo() {
    return {.name = "Dia de Rei",
            .quantity = 2,
            .amount = 115,
            .item_id = 700,
            .item_type = "Combo",
            .subtotal = 230,
            .items = comboComponents()};
}
CartRow service() {
    return {.name = "Barba",
            .quantity = 1,
            .amount = 35,
            .item_id = 602,
            .item_type = "Service",
            .subtotal = 35};
}

} // namespace

// The service comes out before the combo even though it follows it in the cart. Each child's
// quantity and subtotal are multiplied by the combo's quantity: 3 × 2 = 6 and 75.00 × 2 = 150.00.
// Its price stays the catalogue text, and parent_id carries the combo's item_id, 700. The combo
// and its children write discount as the integer 0, where ordinary lines write 5.0 and 0.0.
TEST(SaleItemsBody, OrdinaryLinesFirstInCartOrderThenCombosWithTheirComponents) {
    auto items = saleItemsBody({product(), combo(), service()});
    ASSERT_TRUE(items.has_value()) << items.error();
    EXPECT_EQ(
        items->dump(),
        R"([{"item_type":"Product","item_id":503,"price":30.0,"qty":2.0,"discount":5.0,"subtotal":55.0},)"
        R"({"item_type":"Service","item_id":602,"price":35.0,"qty":1.0,"discount":0.0,"subtotal":35.0},)"
        R"({"item_type":"Combo","item_id":700,"price":115.0,"qty":2.0,"discount":0,"subtotal":230.0,"children_attributes":[)"
        R"({"item_type":"Product","item_id":502,"price":"25.00","qty":6.0,"discount":0,"subtotal":"150.00","parent_id":700},)"
        R"({"item_type":"Service","item_id":601,"price":"40.00","qty":2.0,"discount":0,"subtotal":"80.00","parent_id":700}]}])");
}

TEST(SaleItemsBody, ACombosComponentsAddUpToTheCombo) {
    // The catalogue's parts (45 + 35 for a combo of 70: the parts are its share, not the
    // items' own prices) and parts that do not add up to the combo's price at all.
    CartRow barber{.name = "Combo Corte + Barba",
                   .quantity = 1,
                   .amount = 70,
                   .item_id = 41,
                   .item_type = "Combo",
                   .items = Json::parse(R"([
      {"item": {"id": 22, "type": "Service", "price": "45.00"}, "qty": 1, "subtotal": "40.00"},
      {"item": {"id": 23, "type": "Service", "price": "35.00"}, "qty": 1, "subtotal": "30.00"}])")};
    // odd keeps the subtotal of 230 from combo(). The check below still passes only if the posted
    // line is worth 2 × 99.90 = 199.80, so the combo line's value follows amount × quantity.
    CartRow odd = combo();
    odd.amount = 99.9; // two combos of 99.90 whose parts say 75 + 40
    for (const CartRow& row : {barber, odd}) {
        auto items = saleItemsBody({row});
        ASSERT_TRUE(items.has_value()) << items.error();
        const Json& line = items->at(0);
        Cents sum = 0;
        for (const Json& child : line["children_attributes"]) {
            const double price = std::stod(child["price"].get<std::string>());
            const double discount = child["discount"].get<double>();
            const Cents value = centsOf(std::stod(child["subtotal"].get<std::string>()));
            // Each child must satisfy quantity × price − discount = subtotal to the cent, and all
            // the children together must add up to the combo line's subtotal.
            EXPECT_EQ(lineValue(child["qty"].get<double>(), price, discount).value, value)
                << "quantity × price − discount is the component's value: " << child;
            sum += value;
        }
        EXPECT_EQ(sum, centsOf(line["subtotal"].get<double>())) << line;
    }
    // The barber parts already add up to 70, so each part's share becomes its price: 40.00 for a
    // quantity of 1, not the 45.00 the catalogue lists.
    const Json parts = saleItemsBody({barber})->at(0)["children_attributes"];
    EXPECT_EQ(parts[0]["price"], "40.00");
    EXPECT_EQ(parts[1]["subtotal"], "30.00");
    const Json shared = saleItemsBody({odd})->at(0)["children_attributes"];
    // 199.80 split 75 : 40 gives 130.30 and 69.50, which add back to 199.80 exactly.
    EXPECT_EQ(shared[0]["subtotal"], "130.30") << "199.80 shared 75 : 40";
    EXPECT_EQ(shared[1]["subtotal"], "69.50");
}

TEST(SaleItemsBody, WeighedQuantitiesStayReal) {
    CartRow weighed{.quantity = 0.355,
                    .amount = 89.9,
                    .item_id = 510,
                    .item_type = "Product",
                    .subtotal = 31.9145,
                    .weightScale = true};
    // A weighed row posts its quantity as 0.355, not rounded to a whole number.
    EXPECT_EQ(saleItemsBody({weighed})->at(0)["qty"].dump(), "0.355");
}

TEST(SaleItemsBody, RefusesCombosWhoseComponentsCannotBeRead) {
    // Each of these makes saleItemsBody fail for the whole body, even with a valid product line
    // beside the combo: a quantity that is not a number, a missing quantity, components given as
    // an object instead of a list, and null.
    const Json bad[] = {Json::parse(R"([{"item":{"id":1},"qty":"três"}])"),
                        Json::parse(R"([{"item":{"id":1}}])"), Json::parse(R"({"qty":1})"),
                        Json(nullptr)};
    for (const Json& components : bad) {
        CartRow row = combo();
        row.items = components;
        EXPECT_FALSE(saleItemsBody({product(), row}).has_value()) << components;
    }
    // A component of unexpected shape but with a quantity posts nulls, not a crash.
    CartRow odd = combo();
    odd.items = Json::parse(R"([{"item":"x","qty":1}])");
    EXPECT_EQ(saleItemsBody({odd})->at(0)["children_attributes"][0]["item_id"], nullptr);
}

TEST(PostSalesBody, KeysInOrderWithIntegersAndRealsAsSuch) {
    auto body = postSalesBody({.customer_id = 31,
                               .total = 289.8,
                               .subtotal = 294.8,
                               .discount = 5,
                               .cashier_id = 77,
                               .salesman_id = 4},
                              {product()},
                              {{.company_payment_method_id = 2, .amount = 200, .parcels = "3"},
                               {.company_payment_method_id = 1, .amount = 100}});
    ASSERT_TRUE(body.has_value());
    std::vector<std::string> keys;
    // The expected order is not alphabetical, so the body keeps its keys in the order they are
    // inserted.
    for (const auto& [key, value] : body->items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"customer_id", "total", "payment_condition",
                                              "subtotal", "discount", "cashier_id", "salesman_id",
                                              "sale_items", "sale_payments"}));
    // discount is written as a real, 5.0, and payment_condition as the integer 1. A payment
    // without parcels posts a single space as its parcels, and change is the integer 0 in both
    // payments.
    EXPECT_EQ((*body)["discount"].dump(), "5.0");
    EXPECT_EQ((*body)["payment_condition"].dump(), "1");
    EXPECT_EQ((*body)["sale_payments"].dump(),
              R"([{"company_payment_method_id":2,"amount":200.0,"change":0,"parcels":"3"},)"
              R"({"company_payment_method_id":1,"amount":100.0,"change":0,"parcels":" "}])");
    // With an empty header, customer_id is still present as null rather than left out.
    EXPECT_EQ(postSalesBody({}, {}, {})->at("customer_id"), nullptr);
}

TEST(PostSalesBody, ACardPaymentPostsItsBrandAndNsuOthersDoNot) {
    // Only the two payments with a card_brand_id gain card_brand_id and nsu. The one without an
    // nsu posts it as an empty text, and the payment with no brand gets neither key.
    const Json payments = salePaymentsBody(
        {{.company_payment_method_id = 2,
          .amount = 100,
          .parcels = "3",
          .card_brand_id = 42,
          .nsu = "004512"},
         {.company_payment_method_id = 2, .amount = 10, .parcels = "1", .card_brand_id = 7},
         {.company_payment_method_id = 1, .amount = 5}});
    EXPECT_EQ(payments.dump(),
              R"([{"company_payment_method_id":2,"amount":100.0,"change":0,"parcels":"3",)"
              R"("card_brand_id":42,"nsu":"004512"},)"
              R"({"company_payment_method_id":2,"amount":10.0,"change":0,"parcels":"1",)"
              R"("card_brand_id":7,"nsu":""},)"
              R"({"company_payment_method_id":1,"amount":5.0,"change":0,"parcels":" "}])");
}
