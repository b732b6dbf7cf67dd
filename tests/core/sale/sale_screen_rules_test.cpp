/*
 * Checks the pure rules behind the sale screen. These cover how many quick items and which layout
 * flags a catalogue size gives, the shortened and formatted texts of cards, tables and titles, and
 * when a search is sent. They also cover how the chosen quantity moves within stock and how a
 * combo's component list is read into display lines.
 */
#include "core/sale/sale_screen_rules.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// Builds a catalogue item with only its type, stock and price set beside a fixed name; the price
// defaults to the text 10.0.
Item item(std::optional<std::string> type, std::optional<double> available,
          std::optional<std::string> price = "10.0") {
    return Item{.available = available, .name = "Item", .price = price, .type = type};
}

} // namespace

TEST(SaleScreenRules, QuickItemLayoutFollowsTheCatalogueSize) {
    struct Case {
        std::size_t size;
        QuickItemLayout layout;
    };
    // The first figure is the size capped at 11, and the second is 11 minus it. The first flag
    // turns on from 7 items, and the second holds only up to 4.
    const Case cases[] = {
        {0, {0, 11, false, true}},  {4, {4, 7, false, true}},      {5, {5, 6, false, false}},
        {6, {6, 5, false, false}},  {7, {7, 4, true, false}},      {11, {11, 0, true, false}},
        {30, {11, 0, true, false}}, {10000, {11, 0, true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quickItemLayout(c.size), c.layout) << c.size;
}

TEST(SaleScreenRules, CardAndTableTexts) {
    const std::string name25 = "Condicionador Reparador X"; // 25 characters
    // A name over 20 characters keeps its first 20 and gains three points.
    EXPECT_EQ(cardNameText(name25), "Condicionador Repara...");
    EXPECT_EQ(cardNameText("Barba"), "Barba") << "a short name is shown whole, without points";
    EXPECT_EQ(cardNameText("Escova Progressiva X"), "Escova Progressiva X") << "exactly 20";
    EXPECT_EQ(cardNameText("Óleo para Barba com Aroma"), "Óleo para Barba com ...")
        << "characters, not bytes";
    EXPECT_EQ(tableNameText(name25), name25);
    // The table cuts at 30 characters with no points, while the list title keeps 50 characters and
    // adds points from 51.
    EXPECT_EQ(tableNameText("Kit Cuidado Capilar Completo com Brinde"),
              "Kit Cuidado Capilar Completo c");
    EXPECT_EQ(productsListTitle(std::string(50, 'a')), std::string(50, 'a'));
    EXPECT_EQ(productsListTitle(std::string(51, 'a')), std::string(50, 'a') + "...");

    // Prices use '.' for thousands and ',' for cents, and a missing price shows as 0,00.
    EXPECT_EQ(cardPriceText(item("Product", 3, "1234.5")), "R$\u00a01.234,50");
    EXPECT_EQ(cardPriceText(item("Product", 3, std::nullopt)), "R$\u00a00,00");
    EXPECT_EQ(cardAvailabilityText(item("Combo", std::nullopt)), "Disponível");
    // A product shows its stock without trailing zeros and reads Indisponível at 0 or with no
    // figure. Combos, and services without a figure, read Disponível.
    EXPECT_EQ(cardAvailabilityText(item("Product", 5)), "Qtd. 5");
    EXPECT_EQ(cardAvailabilityText(item("Product", 4.65)), "Qtd. 4,65");
    EXPECT_EQ(cardAvailabilityText(item("Combo", 3)), "Disponível") << "a combo shows no figure";
    EXPECT_EQ(cardAvailabilityText(item("Combo", 0)), "Disponível") << "a combo always sells";
    EXPECT_EQ(cardAvailabilityText(item("Product", 0)), "Indisponível");
    EXPECT_EQ(cardAvailabilityText(item("Service", std::nullopt)), "Disponível");
    EXPECT_EQ(cardAvailabilityText(item("Product", std::nullopt)), "Indisponível");
    EXPECT_EQ(cartQuantityText(1, false), "1");
    EXPECT_EQ(cartQuantityText(3, false), "3");
    // A weighed quantity shows three decimals, 1 as 1,000, while others show as whole numbers.
    EXPECT_EQ(cartQuantityText(0.35, true), "0,350");
    EXPECT_EQ(cartQuantityText(1, true), "1,000");
}

TEST(SaleScreenRules, SearchesSendOnlyTextsLongerThanTwoCharacters) {
    // Length is counted in characters, so a search needs at least three.
    EXPECT_FALSE(searchSendsRequest(""));
    EXPECT_FALSE(searchSendsRequest("ab"));
    EXPECT_FALSE(searchSendsRequest("çã")) << "two characters in four bytes";
    EXPECT_TRUE(searchSendsRequest("abc"));
}

TEST(SaleScreenRules, ChosenQuantityOfTheProductSearch) {
    const Item outOfStock = item("Product", 0);
    // Plus stops at the stock figure and minus stops at 0, so a product out of stock starts and
    // stays at 0.
    EXPECT_EQ(initialChosenQuantity(outOfStock), 0);
    EXPECT_EQ(chosenAfterPlus(outOfStock, 0), 0) << "an unavailable product stays at 0";
    const Item three = item("Product", 3);
    EXPECT_EQ(initialChosenQuantity(three), 1);
    EXPECT_EQ(chosenAfterPlus(three, 2), 3);
    EXPECT_EQ(chosenAfterPlus(three, 3), 3);
    EXPECT_EQ(chosenAfterMinus(1), 0);
    EXPECT_EQ(chosenAfterMinus(0), 0);
    // Without a stock figure (services, combos) it counts as 10, as the cart does.
    const Item service = item("Service", std::nullopt);
    EXPECT_EQ(initialChosenQuantity(service), 1);
    EXPECT_EQ(chosenAfterPlus(service, 9), 10);
    EXPECT_EQ(chosenAfterPlus(service, 10), 10);
    EXPECT_EQ(initialChosenQuantity(item("Combo", 0)), 1);
    // A product with no stock figure is not treated like a service: it starts and stays at 0.
    EXPECT_EQ(initialChosenQuantity(item("Product", std::nullopt)), 0);
    EXPECT_EQ(chosenAfterPlus(item("Product", std::nullopt), 0), 0);
}

TEST(SaleScreenRules, ComboComponentLines) {
    // Components come in two shapes, a nested item with its name or a flat name, with the quantity
    // given as a number or a text.
    const Json components = Json::parse(R"([
        {"item": {"id": 1022, "name": "Corte Masculino"}, "qty": "1", "subtotal": "40.00"},
        {"item": {"id": 1023, "name": "Barba"}, "qty": 2, "subtotal": 1234.5},
        {"name": "Flat", "qty": 0.5},
        {"name": "Creme", "qty": "0.250"},
        {"name": "Outro", "qty": "meia"},
        "not an object"
    ])");
    // Quantities lose trailing zeros and take a comma, and an unreadable one such as meia is shown
    // as it is. A missing subtotal shows as 0,00, and the entry that is not an object gives no
    // line.
    const std::vector<ComboComponentLine> expected = {{"Corte Masculino", "1", "40,00"},
                                                      {"Barba", "2", "1.234,50"},
                                                      {"Flat", "0,5", "0,00"},
                                                      {"Creme", "0,25", "0,00"},
                                                      {"Outro", "meia", "0,00"}};
    EXPECT_EQ(comboComponentLines(components), expected);
    // A null list gives no lines.
    EXPECT_TRUE(comboComponentLines(Json()).empty());
}
