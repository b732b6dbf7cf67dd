/*
 * Drives AmountLineEdit with real key clicks and a clipboard paste. After each step it checks the
 * text the field builds from the digits alone, and that the caret sits at the end. The default
 * rule fills two decimals from the right with no leading zero. AmountTypingRule::weight() fills
 * three decimals and pads the whole part with a zero.
 */
#include "app/components/amount_line_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;
using pdv::core::AmountTypingRule;

TEST(AmountLineEdit, TypedKeyByKeyTheCommaPlacesItself) {
    AmountLineEdit field;
    field.show();
    const std::pair<char, const char*> steps[] = {
        {'1', "1"}, {'2', ",12"}, {'3', "1,23"}, {'4', "12,34"}, {'a', "12,34"}, {'-', "12,34"},
    };
    for (const auto& [key, expected] : steps) {
        QTest::keyClicks(&field, QString(QChar(key)));
        EXPECT_EQ(field.text(), expected) << "after " << key;
        EXPECT_EQ(field.cursorPosition(), field.text().size());
    }
    // Backspace drops the last digit and the comma moves back: "12,34" becomes "1,23", then ",12",
    // then "1".
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "1,23");
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "1");
}

TEST(AmountLineEdit, PastedAmountsKeepOnlyTheirDigits) {
    AmountLineEdit field;
    field.show();
    QApplication::clipboard()->setText("R$ 1.234,56");
    field.paste();
    EXPECT_EQ(field.text(), "1234,56");
    EXPECT_EQ(field.cursorPosition(), field.text().size());
}

TEST(AmountLineEdit, ACaretInTheMiddleJumpsToTheEnd) {
    AmountLineEdit field;
    field.show();
    QTest::keyClicks(&field, "1234");
    field.setCursorPosition(1);
    QTest::keyClicks(&field, "9");
    // The 9 lands after the first digit, so the digits become 1,9,2,3,4 and format as "192,34".
    // The caret then jumps to the end rather than staying after the 9.
    EXPECT_EQ(field.text(), "192,34");
    EXPECT_EQ(field.cursorPosition(), field.text().size());
}

TEST(AmountLineEdit, WeightKeepsThreeDecimals) {
    AmountLineEdit field(AmountTypingRule::weight());
    field.show();
    QTest::keyClicks(&field, "25");
    // Two digits under the weight rule give "0,025": the zero whole part appears here, unlike the
    // ",12" of the default rule.
    EXPECT_EQ(field.text(), "0,025") << "digits fill the grams from the right";
    QTest::keyClicks(&field, "0");
    EXPECT_EQ(field.text(), "0,250");
    field.clear();
    QTest::keyClicks(&field, "1500");
    EXPECT_EQ(field.text(), "1,500");
}
