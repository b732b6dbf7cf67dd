/*
 * Exercises the sale cart and the helpers that feed it. Rows enter through addRow, change through
 * plus, minus, discount and reweigh, and are read back through rows() and the totals, while
 * cartRowToMap and cartRowFromMap carry a row to and from Json. The helpers at the top build
 * CartItem values for products, weighed products, services and combos, and each test starts from a
 * fresh Cart so no state crosses tests. The CartEntry cases cover how a catalogue Item or a
 * scanned Product becomes a CartItem and how a typed barcode is read, and paymentGate decides
 * which warning, if any, stops payment.
 */
#include "core/payment/payment_gate.h"
#include "core/sale/cart.h"
#include "core/sale/cart_entry.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// Builds a product line named from its id, with a stock figure of 10 and a quantity of 1 unless
// told otherwise.
CartItem product(std::int64_t id, double price, double available = 10, double quantity = 1) {
    return {.name = "Produto " + std::to_string(id),
            .quantity = quantity,
            .amount = price,
            .itemId = id,
            .itemType = "Product",
            .available = available};
}

// The kilograms travel as the quantity, and weightScale marks the row so the cart never merges it
// or steps it with plus and minus.
CartItem weighed(std::int64_t id, double price, double kilograms) {
    CartItem item = product(id, price, 10, kilograms);
    item.weightScale = true;
    return item;
}

CartItem service(std::int64_t id, double price) {
    return {.name = "Serviço", .amount = price, .itemId = id, .itemType = "Service"};
}

// A combo whose product components show these stock figures (numbers carried as text, as the
// catalogue sends them), plus a service component without a figure.
CartItem combo(std::int64_t id, std::vector<const char*> stocks) {
    // Product components get their stock and a quantity of "1" as text, while the service added
    // last has a null figure and a numeric quantity, so the cart must read both forms.
    Json components = Json::array();
    for (const char* stock : stocks) {
        components.push_back({{"item", {{"type", "Product"}, {"available", stock}}}, {"qty", "1"}});
    }
    if (!components.empty()) {
        components.push_back({{"item", {{"type", "Service"}, {"available", nullptr}}}, {"qty", 1}});
    }
    return {.name = "Combo",
            .amount = 80,
            .itemId = id,
            .itemType = "Combo",
            .available = 10,
            .items = components};
}

} // namespace

TEST(Cart, NonWeighedItemsMergeByIdAndWeighedOnesNever) {
    Cart cart;
    // addRow returns the index of the row that took the item: 0 for the new first row, and 0 again
    // when a later item merges into it.
    EXPECT_EQ(cart.addRow(product(7, 12.5)), 0u);
    EXPECT_EQ(cart.addRow(service(9, 40)), 1u);
    CartItem sameIdOtherType = service(7, 99);
    EXPECT_EQ(cart.addRow(sameIdOtherType), 0u) << "rows match on item_id alone";
    ASSERT_EQ(cart.rows().size(), 2u);
    EXPECT_EQ(cart.rows()[0].quantity, 2);
    EXPECT_EQ(cart.rows()[0].subtotal, 25.0) << "the row keeps its own price";

    cart.addRow(weighed(30, 89.9, 0.355));
    cart.addRow(weighed(30, 89.9, 0.5));
    ASSERT_EQ(cart.rows().size(), 4u) << "every weighing is a row of its own";
    EXPECT_EQ(cart.rows()[3].quantity, 0.5);
    EXPECT_TRUE(cart.rows()[3].isWeighed());
    EXPECT_EQ(cart.rows()[3].discount, 0.0);
    EXPECT_EQ(cart.rows()[3].discount_reason, "");
}

TEST(Cart, MergingAndMinusKeepTheRowsDiscount) {
    Cart cart;
    cart.addRow(product(1, 50, 10, 1));
    // A discount of 10.00 on the 50.00 row; the next addRow merges into this row and the discount
    // stays on it.
    ASSERT_TRUE(cart.applyDiscount(0, 10, "cliente fiel"));
    cart.addRow(product(1, 50));
    EXPECT_DOUBLE_EQ(cart.rows()[0].subtotal, 90.0) << "2 × 50.00 − 10.00";

    cart.addRow(product(1, 50));
    // At quantity 3 the subtotal is 140.00; one minus brings it back to 2 × 50 − 10 = 90 with the
    // same reason.
    ASSERT_TRUE(cart.decreaseQuantity(0));
    EXPECT_EQ(cart.rows()[0].quantity, 2);
    EXPECT_DOUBLE_EQ(cart.rows()[0].subtotal, 90.0);
    EXPECT_EQ(cart.rows()[0].discount_reason, "cliente fiel");

    cart.decreaseQuantity(0);
    ASSERT_EQ(cart.rows().size(), 1u);
    cart.decreaseQuantity(0);
    EXPECT_TRUE(cart.empty()) << "minus at quantity 1 removes the row at once";
    EXPECT_FALSE(cart.decreaseQuantity(0));
    EXPECT_FALSE(cart.destroyRow(0));
}

TEST(Cart, PlusFollowsTheStockOfProductsAndCombos) {
    struct Case {
        const char* what;
        CartItem item;
        double stopsAt; // 0: never stops in 20 presses
    };
    const Case cases[] = {
        {"product with 3 in stock", product(1, 10, 3), 3},
        {"product with 2.5 in stock", product(1, 10, 2.5), 3},
        {"service", service(2, 40), 0},
        {"combo of components with 5 and 2", combo(3, {"5.0", "2"}), 2},
        {"combo without components", combo(4, {}), 1},
        {"combo with an unreadable figure", combo(5, {"muitos"}), 1},
    };
    // Each case starts at quantity 1 and presses plus 20 times, so an item with no limit ends at
    // 21. A stock of 2.5 ends at 3, which shows plus is refused only once the quantity reaches the
    // figure. A combo stops at its lowest component, 2 here, and a combo with no components or an
    // unreadable figure stops at 1.
    for (const Case& c : cases) {
        Cart cart;
        cart.addRow(c.item);
        for (int press = 0; press < 20; ++press) {
            cart.increaseQuantity(0);
        }
        const double expected = c.stopsAt == 0 ? 21 : c.stopsAt;
        EXPECT_EQ(cart.rows()[0].quantity, expected) << c.what;
        EXPECT_DOUBLE_EQ(cart.rows()[0].subtotal, expected * c.item.amount) << c.what;
    }
    Cart cart;
    cart.addRow(product(1, 10, 3, 3));
    // Quantity 3 already equals the stock of 3, and index 5 has no row.
    EXPECT_FALSE(cart.increaseQuantity(0));
    EXPECT_FALSE(cart.increaseQuantity(5));
}

TEST(Cart, ItemDiscountOffersTheNetSubtotalAndNeverOnCombos) {
    Cart cart;
    cart.addRow(product(1, 100));
    cart.addRow(combo(2, {"4"}));
    // discountMaximum is the row's subtotal net of its current discount: 100 before, then 90 after
    // the 10.00 discount.
    EXPECT_DOUBLE_EQ(cart.discountMaximum(0), 100.0);
    cart.applyDiscount(0, 10, "");
    EXPECT_DOUBLE_EQ(cart.discountMaximum(0), 90.0) << "already net of the earlier discount";
    cart.applyDiscount(0, 25, "avaria");
    EXPECT_DOUBLE_EQ(cart.rows()[0].subtotal, 75.0) << "a new discount replaces the old one";
    // Row 1 is a combo, so it cannot be discounted and the attempt leaves its discount at 0.
    EXPECT_FALSE(cart.canDiscount(1));
    EXPECT_FALSE(cart.applyDiscount(1, 5, ""));
    EXPECT_EQ(cart.rows()[1].discount, 0.0);
}

TEST(Cart, ThreeTotals) {
    Cart cart;
    cart.addRow(product(1, 20, 10, 2));
    cart.addRow(product(2, 20));
    cart.applyDiscount(1, 5, "");
    // Gross is 2 × 20 + 20 = 60, the discount is 5 and the net is 55; an empty cart totals 0.
    EXPECT_DOUBLE_EQ(cart.calculateTotalPrice(), 60.0);
    EXPECT_DOUBLE_EQ(cart.calculateDiscount(), 5.0);
    EXPECT_DOUBLE_EQ(cart.calculateTotal(), 55.0);
    EXPECT_EQ(Cart{}.calculateTotal(), 0.0);
}

TEST(Cart, AWeighedRowChangesOnlyThroughTheWeightDialog) {
    // Whatever the weight, whole kilograms included, plus and minus are refused and the row stays
    // equal to the copy taken before.
    for (const double kilograms : {0.355, 1.5, 0.999, 2.0}) {
        Cart cart;
        cart.addRow(weighed(30, 89.9, kilograms));
        const CartRow before = cart.rows()[0];
        EXPECT_FALSE(cart.increaseQuantity(0)) << kilograms << " kg: plus adds no kilogram";
        EXPECT_FALSE(cart.decreaseQuantity(0)) << kilograms << " kg: minus takes none away";
        ASSERT_EQ(cart.rows().size(), 1u) << kilograms << " kg: never removed without asking";
        EXPECT_EQ(cart.rows()[0], before);
    }
    Cart cart;
    cart.addRow(weighed(30, 89.9, 0.355));
    cart.addRow(product(7, 12.5));
    // reweigh takes a row index and a new weight in kilograms; a zero weight and a row that is not
    // weighed are both refused.
    EXPECT_FALSE(cart.reweigh(0, 0)) << "no weight at all";
    EXPECT_FALSE(cart.reweigh(1, 2)) << "only a weighed row is weighed";
    ASSERT_TRUE(cart.reweigh(0, 0.35));
    EXPECT_EQ(cart.rows()[0].quantity, 0.35);
    EXPECT_EQ(cart.rows()[0].subtotal, 31.46) << "0,350 kg × 89,90 = 31,465: to the even cent";
}

TEST(Cart, TotalsAreSumsOfTheRowsValuesInCents) {
    Cart cart;
    cart.addRow(weighed(30, 89.9, 0.35));  // 31.465 -> 31.46
    cart.addRow(weighed(30, 89.9, 0.45));  // 40.455 -> 40.46
    cart.addRow(weighed(30, 1.01, 0.005)); // 0.00505 -> 0.01
    // The gross is the sum of each row's rounded cents, 3146 + 4046 + 1 = 7193. Rounding the exact
    // sum, 71.92005, would give 71.92 instead.
    EXPECT_EQ(cart.grossCents(), 3146 + 4046 + 1);
    EXPECT_EQ(cart.calculateTotalPrice(), 71.93);
    EXPECT_EQ(cart.calculateTotal(), 71.93);
    double rows = 0;
    for (const CartRow& row : cart.rows()) {
        rows += row.subtotal;
    }
    EXPECT_EQ(centsOf(rows), cart.totalCents()) << "the rows shown add up to the total shown";
}

TEST(CartRowMap, ConvertsBothWaysWithTheCartsKeys) {
    Cart cart;
    cart.addRow(weighed(30, 89.9, 0.355));
    cart.addRow(combo(3, {"5"}));
    cart.applyDiscount(0, 1.5, "embalagem");
    for (const CartRow& row : cart.rows()) {
        const Json map = cartRowToMap(row);
        EXPECT_EQ(cartRowFromMap(map), row) << map;
    }
    const Json map = cartRowToMap(cart.rows()[0]);
    std::vector<std::string> keys;
    // The key order is pinned as well as the set, so the map must iterate in the order the keys
    // were written.
    for (const auto& [key, value] : map.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "quantity", "amount", "item_id", "item_type",
                                              "discount", "subtotal", "discount_reason",
                                              "available", "weightScale", "items"}));
    // A row that is not weighed writes null for weightScale rather than false.
    EXPECT_EQ(cartRowToMap(cart.rows()[1])["weightScale"], nullptr);

    Json noId = map;
    noId.erase("item_id");
    EXPECT_FALSE(cartRowFromMap(noId));
    Json realId = map;
    realId["item_id"] = 30.5;
    EXPECT_FALSE(cartRowFromMap(realId));
    Json oddFlag = map;
    oddFlag["weightScale"] = "sim";
    EXPECT_EQ(cartRowFromMap(oddFlag)->weightScale, std::nullopt) << "anything else is false";
}

TEST(CartEntry, QuickItemCardsAndTheBarcodePathCountAMissingFigureAsTen) {
    struct Case {
        Item item;
        QuickItemTap tap;
    };
    // A product needs a positive figure, and a missing one counts as none. A service or combo
    // without a figure is added, a negative figure blocks even a service, and a product captured
    // on the scale asks for the weight.
    const Case cases[] = {
        {{.available = 5, .type = "Product"}, QuickItemTap::Add},
        {{.available = 0, .type = "Product"}, QuickItemTap::OutOfStock},
        {{.available = std::nullopt, .type = "Product"}, QuickItemTap::OutOfStock},
        {{.available = -2, .type = "Service"}, QuickItemTap::OutOfStock},
        // A service carries no stock figure: it is always available on its card.
        {{.available = std::nullopt, .type = "Service"}, QuickItemTap::Add},
        {{.available = std::nullopt, .type = "Combo"}, QuickItemTap::Add},
        {{.available = 1.5, .captureWeightOnScale = true, .type = "Product"},
         QuickItemTap::AskWeight},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quickItemTap(c.item), c.tap) << c.item.available.value_or(-99);
    }

    const Item combo{.id = 40,
                     .name = "Dia de Noiva",
                     .price = "350.0",
                     .type = "Combo",
                     .items = Json::parse(R"([{"item":{"id":1},"qty":"1"}])")};
    // A catalogue combo without a stock figure enters with available 10, its price read from the
    // text "350.0" and its one component carried over.
    const CartItem fromCard = cartItemFromItem(combo, 1);
    EXPECT_EQ(fromCard.amount, 350.0);
    EXPECT_EQ(fromCard.available, 10.0);
    EXPECT_EQ(fromCard.items.size(), 1u);

    const Product scanned{.id = 12, .name = "Pomada", .price = "25.90"};
    // The 3 is ignored: a product that is not weighed enters with quantity 1 and no components.
    const CartItem fromCode = cartItemFromBarcodeProduct(scanned, 3);
    EXPECT_EQ(fromCode.available, 10.0) << "no figure in the answer counts as 10";
    EXPECT_EQ(fromCode.quantity, 1.0) << "only a weighed product takes the weight";
    EXPECT_EQ(fromCode.itemType, "Product");
    EXPECT_TRUE(fromCode.items.empty());

    const Product weighedProduct{
        .id = 13, .available = 4, .captureWeightOnScale = true, .price = "89.90"};
    // A weighed product takes the given 0.25 as its quantity and keeps its own stock figure of 4
    // instead of the default 10.
    ASSERT_TRUE(isWeighedProduct(weighedProduct));
    const CartItem weighing = cartItemFromBarcodeProduct(weighedProduct, 0.25);
    EXPECT_EQ(weighing.quantity, 0.25);
    EXPECT_EQ(weighing.weightScale, true);
    EXPECT_EQ(weighing.available, 4.0);
}

TEST(CartEntry, OnlyAWholeNumberIsLookedUp) {
    // Surrounding whitespace is trimmed and the digits are read as an integer; signs, inner
    // spaces, decimals, letters, blanks and the 19-digit string all give no value.
    EXPECT_EQ(readBarcode("7891234567895"), 7891234567895);
    EXPECT_EQ(readBarcode(" 0042\r\n"), 42) << "leading zeros are not sent";
    for (const char* bad : {"", "   ", "12a", "12.5", "-3", "+3", "1 2", "1234567890123456789"}) {
        EXPECT_EQ(readBarcode(bad), std::nullopt) << '"' << bad << '"';
    }
}

TEST(PaymentGate, NamesWhatIsMissingAndNeverOpensWithoutARegister) {
    const std::vector<CheckCashier> open = {{.id = 77}};
    struct Case {
        std::optional<std::int64_t> professional, operatorId;
        bool empty;
        std::vector<CheckCashier> check;
        PaymentGateOutcome outcome;
    };
    // Missing professional, operator and cart fields are named together in one warning, built by
    // appending each missing part. The register is checked only when all fields are filled: an
    // empty list or a missing id means unknown, and a negative id means closed. The last case has
    // no register yet still gets only the field warning.
    const Case cases[] = {
        {4, 2, false, open, PaymentGateOpen{77}},
        {4, 2, true, open,
         PaymentGateWarning{"Campos Vazios", "Por favor, preencha o campo Produto/Serviço"}},
        {std::nullopt, 2, true, open,
         PaymentGateWarning{"Campos Vazios",
                            "Por favor, preencha o campo 'Profissional' Produto/Serviço"}},
        {std::nullopt, std::nullopt, false, open,
         PaymentGateWarning{"Campos Vazios",
                            "Por favor, preencha o campo 'Profissional' 'Operador' "}},
        {4, 2, false, {}, PaymentGateWarning{"Caixa", cashierUnknownMessage}},
        {4, 2, false, {{.id = std::nullopt}}, PaymentGateWarning{"Caixa", cashierUnknownMessage}},
        {4, 2, false, {{.id = -1}}, PaymentGateWarning{"Caixa", cashierClosedMessage}},
        {std::nullopt,
         2,
         false,
         {},
         PaymentGateWarning{"Campos Vazios", "Por favor, preencha o campo "
                                             "'Profissional' "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paymentGate(c.professional, c.operatorId, c.empty, c.check), c.outcome);
    }
}
