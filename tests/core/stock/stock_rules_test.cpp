/*
 * Checks the stock screen rules: name filtering that ignores case, accented capitals included, and
 * the texts for product and material quantities. It also covers the below-minimum flag, reading a
 * product's price, whole-number parsing, and the field checks of the adjustment and new-material
 * forms. Field checks return one message per field, where an empty string means no problem, and
 * any() tells whether some message is set.
 */
#include "core/stock/stock_rules.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(StockFilter, KeepsNamesHoldingTheTypedTextInAnyCaseAccentedLettersIncluded) {
    const std::vector<Material> all = {{.id = 1, .name = "Lâmina Descartável"},
                                       {.id = 2, .name = "ÓLEO de Abacate"},
                                       {.id = 3, .name = std::nullopt},
                                       {.id = 4, .name = "Toalha de Rosto"}};
    // Collects the ids of the kept materials in order, so each expectation also checks that
    // filtering keeps the list order.
    auto ids = [](const std::vector<Material>& shown) {
        std::vector<std::int64_t> out;
        for (const auto& m : shown)
            out.push_back(*m.id);
        return out;
    };
    EXPECT_EQ(ids(filterByName(all, "ab")), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(ids(filterByName(all, "AB")), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(ids(filterByName(all, "óleo")), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(ids(filterByName(all, "LÂMINA")), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(ids(filterByName(all, "de ")), (std::vector<std::int64_t>{2, 4}));
    // An empty text shows everything, the nameless item included; it holds nothing else.
    EXPECT_EQ(ids(filterByName(all, "")), (std::vector<std::int64_t>{1, 2, 3, 4}));
    EXPECT_EQ(ids(filterByName(all, "zz")), (std::vector<std::int64_t>{}));
    // lowerText lowers capitals beyond ASCII, such as Ç, Ž and Ł, while × has no lower form and
    // stays as it is.
    EXPECT_EQ(lowerText("ÇÃO Ž Ł ×"), "ção ž ł ×");
    EXPECT_EQ(lowerText(std::string("A\xFF"
                                    "B",
                                    3)),
              std::string("a\xFF"
                          "b",
                          3)); // bad byte kept
}

TEST(StockTexts, QuantitiesPricesAndTheMinimumColumn) {
    // Product quantities drop trailing zeros and use dot grouping with a decimal comma, while
    // material quantities are whole numbers; a missing value shows "-".
    EXPECT_EQ(productQuantityText(12.0), "12");
    EXPECT_EQ(productQuantityText(4.65), "4,65");
    EXPECT_EQ(productQuantityText(1500.5), "1.500,5");
    EXPECT_EQ(productQuantityText(std::nullopt), "-");
    EXPECT_EQ(materialQuantityText(7), "7");
    EXPECT_EQ(materialQuantityText(12000), "12.000");
    EXPECT_EQ(materialQuantityText(std::nullopt), "-");
    EXPECT_EQ(productMinimumText(Product{.originId = 0}), "-"); // never the origin code
    // An item is below minimum only when both numbers are present and the available count is
    // strictly smaller; an equal count is not below.
    EXPECT_TRUE(materialBelowMinimum({.available = 2, .minimumQuantity = 5}));
    EXPECT_FALSE(materialBelowMinimum({.available = 5, .minimumQuantity = 5}));
    EXPECT_FALSE(materialBelowMinimum({.available = std::nullopt, .minimumQuantity = 5}));
    EXPECT_FALSE(materialBelowMinimum({.available = 0, .minimumQuantity = std::nullopt}));
    struct Case {
        std::optional<std::string> price;
        double value;
    };
    // The price text is read with a dot as decimal point. A missing, empty, non-numeric,
    // comma-decimal or "nan" text gives 0.
    for (const Case& c : {Case{"10", 10}, Case{"1234.5", 1234.5}, Case{std::nullopt, 0},
                          Case{"abc", 0}, Case{"12,50", 0}, Case{"", 0}, Case{"nan", 0}})
        EXPECT_EQ(productPrice(Product{.price = c.price}), c.value) << c.price.value_or("(null)");
}

TEST(StockChecks, WholeNumbersAreAnOptionalSignAndDigits) {
    EXPECT_EQ(wholeNumber("3"), 3);
    EXPECT_EQ(wholeNumber("-12"), -12);
    EXPECT_EQ(wholeNumber("+4"), 4);
    // Surrounding spaces, decimals, a lone sign and a value too large for the integer type all
    // give nullopt.
    for (const char* bad : {"", "2,5", "2.5", "abc", " 3", "3 ", "-", "99999999999999999999"})
        EXPECT_EQ(wholeNumber(bad), std::nullopt) << bad;
}

TEST(StockChecks, AdjustmentFields) {
    const auto empty = checkAdjustFields("", "");
    EXPECT_EQ(empty.quantity, "Digite a quantidade.");
    EXPECT_EQ(empty.reason, "Digite o motivo / razão.");
    // A reason made only of spaces counts as empty, so the reason is trimmed before it is checked.
    EXPECT_EQ(checkAdjustFields("3", "   ").reason, "Digite o motivo / razão.");
    // The adjustment quantity must be a whole number above zero; decimals in either notation and 0
    // get the same message.
    for (const char* bad : {"2,5", "2.5", "0"})
        EXPECT_EQ(checkAdjustFields(bad, "Perda").quantity,
                  "Digite um número inteiro maior que zero.")
            << bad;
    EXPECT_FALSE(checkAdjustFields("3", " Quebra ").any());
    EXPECT_EQ(trimmedText(" Quebra no transporte \t"), "Quebra no transporte");
    // The operator flag is sent as the literal text "true" or "false".
    EXPECT_EQ(adjustOperatorText(true), "true");
    EXPECT_EQ(adjustOperatorText(false), "false");
}

TEST(StockChecks, NewMaterialFieldsInTheirOrder) {
    const auto empty = checkMaterialFields("", "", "");
    EXPECT_EQ(empty.name, "O nome é obrigatório.");
    EXPECT_EQ(empty.available, "A quantidade disponível é obrigatória.");
    EXPECT_EQ(empty.minimum, "A quantidade mínima é obrigatória.");
    // Each field is checked on its own: the valid name and available count get empty messages
    // while only the minimum complains.
    const auto words = checkMaterialFields("Luvas", "10", "abc");
    EXPECT_EQ(words.name, "");
    EXPECT_EQ(words.available, "");
    EXPECT_EQ(words.minimum, "A quantidade mínima deve ser um número inteiro.");
    EXPECT_EQ(checkMaterialFields("Luvas", "1.5", "2").available,
              "A quantidade disponível deve ser um número inteiro.");
    EXPECT_FALSE(checkMaterialFields("Luvas", "10", "-2").any()); // the backend judges the sign
}
