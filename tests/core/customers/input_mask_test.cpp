/*
 * applyMask takes only the digits from the typed text and places them in the mask's digit slots.
 * It drops every other character and stops when the mask runs out. A literal mask character is
 * written only when a digit follows it, so a partial value never ends in punctuation, except for a
 * leading character such as the phone's "(". caretAfterDigits maps a count of digits to the
 * position just after that many digits in the masked text. taxIdMask and taxIdDisplay choose the
 * CPF or CNPJ mask by type or by digit count.
 */
#include "core/customers/input_mask.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(InputMask, PlacesDigitsAndWritesTheMasksCharactersOnlyBeforeADigit) {
    struct Case {
        std::string_view mask;
        const char* typed;
        const char* shown;
    };
    // Example: "1234" under the CPF mask gives "123.4"; the dot appears only once the fourth digit
    // arrives.
    const Case cases[] = {
        {masks::cpf, "", ""},
        {masks::cpf, "123", "123"},
        {masks::cpf, "1234", "123.4"},
        {masks::cpf, "52998224725", "529.982.247-25"},
        {masks::cpf, "529982247251234", "529.982.247-25"}, // stops at the end of the mask
        {masks::cpf, "529.982.247-25", "529.982.247-25"},  // pasted with its punctuation
        {masks::cpf, "52a9 98x2", "529.982"},              // other characters refused
        {masks::cnpj, "11222333000181", "11.222.333/0001-81"},
        {masks::cnpj, "112223330", "11.222.333/0"},
        {masks::phone, "1", "(1"},
        {masks::phone, "11", "(11"},
        {masks::phone, "119", "(11) 9"},
        {masks::phone, "11987654321", "(11) 98765-4321"},
        {masks::phone, "(11) 98765-43210", "(11) 98765-4321"},
        {masks::postalCode, "01310100", "01310-100"},
        {masks::postalCode, "01310", "01310"},
        {masks::date, "12041990", "12/04/1990"},
        {masks::date, "120", "12/0"},
        {masks::date, "12/04/19901", "12/04/1990"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyMask(c.mask, c.typed), c.shown) << c.mask << " <- " << c.typed;
}

TEST(InputMask, TheCaretFollowsTheDigitsItStoodAfter) {
    EXPECT_EQ(caretAfterDigits("529.982.247-25", 0), 0u);
    EXPECT_EQ(caretAfterDigits("529.982.247-25", 3), 3u);
    // The second argument counts digits: after 4 digits the caret sits past "529.9", at position
    // 5, and a count beyond the text stops at its end.
    EXPECT_EQ(caretAfterDigits("529.982.247-25", 4), 5u);
    EXPECT_EQ(caretAfterDigits("(11) 9", 3), 6u);
    EXPECT_EQ(caretAfterDigits("123", 9), 3u);
}

TEST(InputMask, StoredValuesAreShownThroughTheirMask) {
    EXPECT_EQ(taxIdMask("CONTACT"), masks::cpf);
    EXPECT_EQ(taxIdMask("COMPANY"), masks::cnpj);
    // Any type other than CONTACT, the empty one included, gets the CNPJ mask.
    EXPECT_EQ(taxIdMask(""), masks::cnpj);
    EXPECT_EQ(taxIdDisplay("52998224725"), "529.982.247-25");
    EXPECT_EQ(taxIdDisplay("11222333000181"), "11.222.333/0001-81");
    // The display mask is chosen by digit count: 11 digits get the CPF mask, and any other count,
    // like "1234", gets the CNPJ mask.
    EXPECT_EQ(taxIdDisplay("529.982.247-25"), "529.982.247-25"); // 11 digits, stored punctuated
    EXPECT_EQ(taxIdDisplay("1234"), "12.34");
    EXPECT_EQ(taxIdDisplay(""), "");
    EXPECT_EQ(postalCodeDisplay("01310100"), "01310-100");
    // Only a full 8 digits is masked; a shorter postal code is shown as stored.
    EXPECT_EQ(postalCodeDisplay("0131010"), "0131010");
    EXPECT_EQ(postalCodeDisplay("01310-100"), "01310-100");
}
