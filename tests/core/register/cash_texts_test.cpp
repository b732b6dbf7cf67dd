/*
 * Pins the text helpers of the cash register screens. Clock time and date are read from the text's
 * own digits, and truncation counts characters rather than bytes. The tests also cover lenient
 * reading of numbers the backend wrote as text or JSON, the money forms and typed amounts, and the
 * deposit rule: empty means zero, anything else that is not a number is refused.
 */
#include "cash_test_texts.h"
#include "core/register/cash_texts.h"

#include <gtest/gtest.h>

namespace pdv::core::cashier {
namespace {

using test_texts::nbsp;

TEST(CashTexts, HourIsTheFirstTwoDigitsColonTwoDigits) {
    // The first two-digit, colon, two-digit run is the hour. "1:30 e 12:4" has no such run, so it
    // gives an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"2026-03-05 14:30:00", "14:30"},
        {"2024-03-05T18:40:00.000-03:00", "18:40"},
        {"sem hora", ""},
        {"1:30 e 12:4", ""},
        {"", ""},
    };
    for (const auto& [text, hour] : cases)
        EXPECT_EQ(hourOf(text), hour) << text;
}

TEST(CashTexts, DateIsTheTextsOwnDateWhateverItsOffset) {
    // 23:30 at -03:00 is the next day in UTC: the wall-clock date is the one the operator lived.
    EXPECT_EQ(dateAndHourOf("2024-03-05T23:30:00.000-03:00"), "05/03/2024 23:30");
    // A timestamp without an offset works the same way, and text without a date gives an empty
    // string.
    EXPECT_EQ(dateOf("2024-03-05T18:40:00"), "05/03/2024");
    EXPECT_EQ(dateOf("ontem"), "");
}

TEST(CashTexts, TruncateStringKeeps38CharactersAndCountsCharactersNotBytes) {
    const std::string of38(38, 'a');
    // Exactly 38 characters are kept whole. One more gives the first 38 followed by "...".
    EXPECT_EQ(truncateString(of38), of38);
    EXPECT_EQ(truncateString(of38 + "b"), of38 + "...");
    // Accented letters are two bytes each: 38 of them still show whole.
    std::string accented;
    for (int i = 0; i < 38; ++i)
        accented += "ã";
    EXPECT_EQ(truncateString(accented), accented);
    EXPECT_EQ(truncateString(accented + "é"), accented + "...");
}

TEST(CashTexts, NumbersTheBackendWroteAsText) {
    // A dot is the decimal mark and surrounding spaces are trimmed. A comma, NaN, inf or a
    // currency prefix makes the result nullopt.
    EXPECT_EQ(readNumberText("150.00"), 150.0);
    EXPECT_EQ(readNumberText(" 289.9 "), 289.9);
    EXPECT_EQ(readNumberText("-3"), -3.0);
    for (const char* bad : {"", "null", "150,00", "NaN", "inf", "1.2.3", "R$ 10"})
        EXPECT_EQ(readNumberText(bad), std::nullopt) << bad;
    EXPECT_EQ(numberOf(std::nullopt), std::nullopt);
    EXPECT_EQ(numberOf(std::string("7.5")), 7.5);
    // A JSON number and a numeric JSON string read the same, and JSON null gives nullopt.
    EXPECT_EQ(jsonAmount(Json(12.5)), 12.5);
    EXPECT_EQ(jsonAmount(Json("12.50")), 12.5);
    EXPECT_EQ(jsonAmount(Json(nullptr)), std::nullopt);
}

TEST(CashTexts, MoneyForms) {
    // amountText has a no-break space but no R$. A missing value prints "R$-" in prefixedText but
    // "R$ -" in spacedText, whose present form puts a plain space before the no-break space.
    EXPECT_EQ(amountText(1234.5), nbsp + "1.234,50");
    EXPECT_EQ(prefixedText(230.5), "R$" + nbsp + "230,50");
    EXPECT_EQ(prefixedText(std::nullopt), "R$-");
    EXPECT_EQ(spacedText(150), "R$ " + nbsp + "150,00");
    EXPECT_EQ(spacedText(std::nullopt), "R$ -");
    EXPECT_EQ(entryValueText(50), "R$" + nbsp + "50,00");
    EXPECT_EQ(entryValueText(1234.5), "R$" + nbsp + "1.234,50");
    EXPECT_EQ(accessKeyText("35261248273916000141650010000012031095118898"),
              "3526 1248 2739 1600 0141 6500 1000 0012 0310 9511 8898");
    EXPECT_EQ(accessKeyText("123456"), "1234 56");
}

TEST(CashTexts, TypedAmountsAndTheDeposit) {
    // Typed amounts use the comma as the decimal mark, as the operator types them.
    EXPECT_EQ(readTypedAmount("150,00"), 150.0);
    EXPECT_EQ(readTypedAmount(""), std::nullopt);
    // An empty deposit is no deposit; one that is not a number is refused, never sent as 0.
    EXPECT_EQ(readDeposit(""), 0.0);
    EXPECT_EQ(readDeposit("  "), 0.0);
    EXPECT_EQ(readDeposit("50,00"), 50.0);
    // A leading comma is accepted, so ",5" is 0.5. A bare minus or trailing letters are refused.
    EXPECT_EQ(readDeposit(",5"), 0.5);
    for (const char* bad : {"abc", "1,2,3", "50,00x", "-"})
        EXPECT_EQ(readDeposit(bad), std::nullopt) << bad;
}

} // namespace
} // namespace pdv::core::cashier
