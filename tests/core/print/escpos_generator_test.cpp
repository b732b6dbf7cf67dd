/*
 * Pins the exact bytes EscPosGenerator writes for each text style, rule, cut, reset and QR code.
 * It also checks row layout on a 48-character line divided into twelfths, including wrapping
 * inside columns, double-width columns and refusal of rows wider than twelve twelfths. Several
 * tests read the output back through decodeReceipt or testing::lineTexts instead of comparing raw
 * bytes.
 */
#include "core/print/escpos_generator.h"
#include "core/print/receipt_error.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

using namespace std::string_literals;

using namespace styles;

// Copies the bytes into a std::string so gtest comparisons and failure messages show them as text.
std::string asString(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(EscPosGenerator, WritesEachStyleWithItsCommands) {
    struct Case {
        TextStyle style;
        std::string expected;
    };
    // Styles that turn emphasis or width on for a line also write the bytes that turn it off after
    // the newline, so the next line starts plain.
    const Case cases[] = {
        {S1, "\x1B"
             "a1\x1B"
             "E\x01"
             "Ab\n\x1B"
             "E\x00"s},
        {S2, "\x1B"
             "a1Ab\n"},
        {S3, "\x1B"
             "a0Ab\n"},
        {S4, "\x1B"
             "a0\x1B"
             "E\x01"
             "Ab\n\x1B"
             "E\x00"s},
        {S5, "\x1B"
             "a2\x1B"
             "E\x01"
             "Ab\n\x1B"
             "E\x00"s},
        {S6, "\x1B"
             "a2Ab\n"},
        {S7, "\x1B"
             "a1\x1B"
             "E\x01\x1D!\x10"
             "Ab\n\x1B"
             "E\x00\x1D!\x00"s},
    };
    for (const Case& c : cases) {
        EscPosGenerator out;
        out.text("Ab", c.style);
        EXPECT_EQ(asString(out.bytes()), c.expected);
    }
}

TEST(EscPosGenerator, WritesRuleCutResetAndQrCommands) {
    EscPosGenerator out;
    out.rule();
    // take() hands back the bytes written so far and empties the buffer, so each check below sees
    // only the command just written.
    EXPECT_EQ(asString(out.take()), std::string(48, '-') + "\n");
    out.cut();
    EXPECT_EQ(asString(out.take()), "\n\n\n\n\n\x1DV\x00"s);
    out.reset();
    EXPECT_EQ(asString(out.take()), "\x1B@\x1Bt\x10\x1BM\x00"s);
    out.qrCode("AB|12");
    EXPECT_EQ(asString(out.take()), "\x1D(k\x03\x00\x31\x43\x04"s // module size 4
                                    "\x1D(k\x03\x00\x31\x45\x30"s // level L
                                    "\x1D(k\x08\x00\x31\x50\x30"
                                    "AB|12"s                        // store
                                    "\x1D(k\x03\x00\x31\x51\x30"s); // print
    // An empty QR content writes nothing at all, while content of 7090 characters is refused with
    // ReceiptError.
    out.qrCode("");
    EXPECT_TRUE(out.bytes().empty());
    EXPECT_THROW(out.qrCode(std::string(7090, '1')), ReceiptError);
}

// A twelfth of the 48-character line is 4 characters. Widths 3, 1, 3, 2 and 3 sum to 12 and give
// columns of 12, 4, 12, 8 and 12 characters, and the description wraps within its own 12.
TEST(EscPosGenerator, LaysRowsOutInTwelfthsAndWrapsInsideColumns) {
    EscPosGenerator out;
    out.row({{"Shampoo Anticaspa Profissional", 3, S3},
             {"1", 1, S2},
             {"R$ 10,00", 3, S6},
             {"R$ 0,00", 2, S2},
             {"R$ 10,00", 3, S6}});
    // 12 + 4 + 12 + 8 + 12 characters; the long description takes three lines of its column.
    EXPECT_EQ(testing::lineTexts(out.bytes()),
              (std::vector<std::string>{"Shampoo      1      R$ 10,00R$ 0,00     R$ 10,00",
                                        "Anticaspa", "Profissional"}));
    const std::string bytes = asString(out.bytes());
    EXPECT_TRUE(bytes.starts_with("\x1B"
                                  "a0"))
        << "rows start at the left margin";
}

TEST(EscPosGenerator, BreaksWordsLongerThanTheirColumnAndKeepsEmphasisPerColumn) {
    EscPosGenerator out;
    // Each 6-twelfth column is 24 characters wide. The 26 letters have no space to break at, so
    // they split after X and leave YZ for a second line.
    out.row({{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 6, S4}, {"R$ 5,00", 6, S6}});
    const auto lines = decodeReceipt(out.bytes());
    ASSERT_EQ(lines.size(), 2u);
    // The right-aligned price sits at the end of the first line; the two spans keep bold for the
    // S4 column only.
    EXPECT_EQ(lines[0].text(), "ABCDEFGHIJKLMNOPQRSTUVWX                 R$ 5,00");
    EXPECT_EQ(lines[1].text(), "YZ");
    ASSERT_EQ(lines[0].spans.size(), 2u);
    EXPECT_TRUE(lines[0].spans[0].bold);
    EXPECT_FALSE(lines[0].spans[1].bold);
}

TEST(EscPosGenerator, DoubleWidthColumnsHoldHalfTheCharacters) {
    EscPosGenerator out;
    out.row({{"SIMPLES CONFERENCIA", 12, S7}});
    const auto lines = decodeReceipt(out.bytes());
    ASSERT_EQ(lines.size(), 1u);
    // Twelve twelfths are 48 characters, or 24 double-width places, so the 19-character title gets
    // (24-19)/2 = 2 leading spaces.
    EXPECT_EQ(lines[0].text(), "  SIMPLES CONFERENCIA") << "centred in 24 double-width places";
    EXPECT_TRUE(lines[0].style().bold);
    EXPECT_TRUE(lines[0].style().doubleWidth);
}

TEST(EscPosGenerator, BreaksATextLongerThanTheLineAtSpaces) {
    EscPosGenerator out;
    out.text("3526 0111 2223 3300 0181 5900 0123 4560 0001 2345 6781", S1);
    // The 54-character key does not fit in 48, so it breaks at the last space that fits, leaving
    // 44 characters on the first line and 9 on the second.
    EXPECT_EQ(asString(out.bytes()), "\x1B"
                                     "a1\x1B"
                                     "E\x01"
                                     "3526 0111 2223 3300 0181 5900 0123 4560 0001\n"
                                     "2345 6781\n\x1B"
                                     "E\x00"s);
}

TEST(EscPosGenerator, RefusesRowsWiderThanTheLine) {
    EscPosGenerator out;
    // Widths of 7 + 6 = 13 exceed the twelve twelfths, and a width of 0 is refused too.
    EXPECT_THROW(out.row({{"a", 7, S3}, {"b", 6, S3}}), ReceiptError);
    EXPECT_THROW(out.row({{"a", 0, S3}}), ReceiptError);
}

} // namespace
} // namespace pdv::core::print
