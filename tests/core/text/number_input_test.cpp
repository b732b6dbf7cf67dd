/*
 * Checks AmountTypingRule, the edit formatter of money and weight fields. On each edit it keeps
 * only the ASCII digits of the new text, puts the decimal comma counting from the right, and moves
 * the caret to the end. It also checks readAmountText, which reads such field texts back into a
 * number.
 */
#include "core/text/number_input.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace pdv::core;

namespace pdv::core {
// Lets gtest print a TextEditValue as its quoted text and caret. It sits in the value's own
// namespace so gtest finds it by argument lookup.
void PrintTo(const TextEditValue& value, std::ostream* out) {
    *out << '"' << value.text << "\" caret " << value.caret;
}
} // namespace pdv::core

namespace {

// Runs one edit from an empty field to the given text, so each case shows how the rule formats a
// whole pasted value.
TextEditValue edited(const AmountTypingRule& rule, const std::string& text, std::size_t caret = 0) {
    return rule.formatEditUpdate({"", 0}, {text, caret});
}

TEST(AmountTypingRule, MoneyPlacesTheCommaBeforeTwoDigits) {
    const auto money = AmountTypingRule::money();
    // Money keeps leading zeros and leaves a lone digit without a comma. From two digits on, the
    // comma sits before the last two, and signs, separators and letters are dropped, so "-5"
    // becomes "5".
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"},
        {"12", ",12"},
        {"123", "1,23"},
        {"1234", "12,34"},
        {"5000", "50,00"},
        {"R$ 1.234,56", "1234,56"},
        {"0012", "00,12"},
        {"", ""},
        {"abc", ""},
        {"-5", "5"},
        {"1,2", ",12"},
        {"12,345", "123,45"},
        // Non-ASCII digits and letters are dropped.
        {"\xD9\xA1"
         "9\xC3\xA9"
         "9",
         ",99"},
    };
    for (const auto& [typed, shown] : cases) {
        const TextEditValue out = edited(money, typed, 1);
        EXPECT_EQ(out.text, shown) << typed;
        EXPECT_EQ(out.caret, out.text.size()) << typed;
    }
}

TEST(AmountTypingRule, WeightFillsTheGramsFromTheRight) {
    const auto weight = AmountTypingRule::weight();
    EXPECT_EQ(weight.decimals(), 3);
    // Weight reads the digits as a count of thousandths. Leading zeros go, values below one get a
    // "0," in front, and a zero value leaves the field empty.
    const std::pair<const char*, const char*> cases[] = {
        {"1500", "1,500"}, {"3", "0,003"},         {"25", "0,025"},
        {"123", "0,123"},  {"0,0005", "0,005"},    {"0,3505", "3,505"},
        {"0,35", "0,035"}, {"1,0001", "10,001"},   {"0,000", ""},
        {"", ""},          {"12,3456", "123,456"},
    };
    for (const auto& [typed, shown] : cases) {
        EXPECT_EQ(edited(weight, typed).text, shown) << typed;
    }
}

TEST(AmountTypingRule, OnlyTheNewValueCountsAndTheCaretGoesToTheEnd) {
    const auto money = AmountTypingRule::money();
    // A caret in the middle of "12,34" with a 9 typed there jumps to the end.
    const TextEditValue out = money.formatEditUpdate({"12,34", 2}, {"129,34", 3});
    EXPECT_EQ(out, (TextEditValue{"129,34", 6}));
    // Deleting back to one digit leaves that digit alone.
    EXPECT_EQ(money.formatEditUpdate({",12", 3}, {",1", 2}), (TextEditValue{"1", 1}));
}

TEST(AmountTypingRule, TypingDigitByDigit) {
    const auto money = AmountTypingRule::money();
    TextEditValue field;
    // Each step appends one digit to the previous formatted output, so the comma moves left as
    // digits arrive.
    const char* expected[] = {"1", ",12", "1,23", "12,34"};
    int i = 0;
    for (char digit : std::string("1234")) {
        TextEditValue typed = field;
        typed.text += digit;
        field = money.formatEditUpdate(field, typed);
        EXPECT_EQ(field.text, expected[i++]);
    }
}

TEST(ReadAmountText, ReadsWhatTheFieldsShow) {
    // A comma or a dot serves as decimal point, and surrounding spaces and one leading sign are
    // allowed.
    const std::pair<const char*, double> readable[] = {
        {"1234,56", 1234.56}, {",12", 0.12}, {"12", 12},     {"00,12", 0.12},
        {" 55,50 ", 55.5},    {"0", 0},      {"1,500", 1.5}, {"100.00", 100},
        {"-5,00", -5},        {"+3,5", 3.5},
    };
    for (const auto& [text, expected] : readable) {
        EXPECT_EQ(readAmountText(text), expected) << text;
    }
    // Empty text, more than one separator, letters, NaN, infinity, exponents, doubled or trailing
    // signs and currency text all give nullopt.
    for (const char* text :
         {"", "  ", ",", "1,2,3", "abc", "12a", "NaN", "inf", "1e3", "--1", "1-", "R$ 1,00"}) {
        EXPECT_EQ(readAmountText(text), std::nullopt) << text;
    }
    // What the rule writes reads back as the typed amount.
    const auto money = AmountTypingRule::money();
    // "5000" is formatted as "50,00", which reads back as 50.
    EXPECT_EQ(readAmountText(money.formatEditUpdate({}, {"5000", 4}).text), 50.0);
}

} // namespace
