#include "app/components/masked_line_edit.h"
#include "core/customers/input_mask.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;
namespace masks = pdv::core::masks;

TEST(MaskedLineEdit, TypedPastedAndErasedTheMaskHoldsAndTheCaretFollowsItsDigit) {
    MaskedLineEdit field(masks::cpf);
    field.show();
    QTest::keyClicks(&field, "5299x8-2");
    EXPECT_EQ(field.text(), "529.982");
    EXPECT_EQ(field.cursorPosition(), 7);

    // A digit typed in the middle: the caret stays after it, past the "." the mask moved.
    field.setCursorPosition(3);
    QTest::keyClicks(&field, "1");
    EXPECT_EQ(field.text(), "529.198.2");
    EXPECT_EQ(field.cursorPosition(), 5);

    // Erasing at the end never leaves a dangling "." behind.
    field.setCursorPosition(field.text().size());
    QTest::keyClick(&field, Qt::Key_Backspace);
    EXPECT_EQ(field.text(), "529.198");

    field.clear();
    QApplication::clipboard()->setText("529.982.247-25 (CPF) 999");
    field.paste();
    EXPECT_EQ(field.text(), "529.982.247-25"); // input stops at the end of the mask

    // A new mask applies to what is typed next; text set by the program is left alone.
    field.setMask(masks::cnpj);
    field.setText("11222333000181");
    EXPECT_EQ(field.text(), "11222333000181");
    field.clear();
    QTest::keyClicks(&field, "11222333000181");
    EXPECT_EQ(field.text(), "11.222.333/0001-81");
}
