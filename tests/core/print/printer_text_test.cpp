/*
 * Pins toPrinterText, which turns UTF-8 text into the ISO-8859-1 bytes the printer takes.
 * Typographic quotes, no-break spaces and bullets become plain ASCII, and control characters are
 * removed or turned into spaces. Characters outside Latin-1 and malformed UTF-8 throw
 * ReceiptError. latin1ToUtf8 must undo the conversion for Latin-1 text.
 */
#include "core/print/printer_text.h"
#include "core/print/receipt_error.h"
#include "core/text/utf8.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

TEST(PrinterText, ConvertsToIso88591AndReplacesTypographicCharacters) {
    struct Case {
        std::string input;
        std::string expected;
    };
    // In the guillemet case the expected literal is split after \xAB so the escape does not
    // swallow the hex letter "f". The left mark stays as its Latin-1 byte, while the right one
    // becomes a double quote.
    const Case cases[] = {
        {"Corte", "Corte"},
        {"São João Ç", "S\xE3o Jo\xE3o \xC7"},
        {"D\u2019Ávila \u2018x\u2019", "D'\xC1vila 'x'"},
        {"\u00ABfim\u00BB", "\xAB"
                            "fim\""},
        {"R$\u00A01,00", "R$ 1,00"},
        {"\u2022 item", ". item"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toPrinterText(c.input), c.expected) << c.input;
    }
}

TEST(PrinterText, NeverLetsControlCharactersThrough) {
    // An ESC @ or a cut hidden in a customer's name must not reach the printer as a command.
    EXPECT_EQ(toPrinterText("Maria\x1B@Silva\x1DV"), "Maria@SilvaV");
    // Line breaks, tabs and carriage returns become spaces rather than vanishing, so the words on
    // either side stay apart.
    EXPECT_EQ(toPrinterText("Rua A\nNúmero\t5\r"), "Rua A N\xFAmero 5 ");
    // DEL and the C1 controls U+0085 and U+009B are removed even though they are Latin-1 code
    // points.
    EXPECT_EQ(toPrinterText("a\x7F"
                            "b\u0085c\u009Bd"),
              "abcd");
    // The explicit length of 3 makes the embedded NUL reach the function instead of ending the
    // string.
    EXPECT_EQ(toPrinterText(std::string("x\0y", 3)), "xy");
}

TEST(PrinterText, FailsOnCharactersOutsideIso88591AndOnBrokenUtf8) {
    EXPECT_THROW(toPrinterText("Preço \u20AC 5"), ReceiptError);
    EXPECT_THROW(toPrinterText("emoji \U0001F600"), ReceiptError);
    // A lead byte with no continuation at the end of the text, a bad continuation byte and an
    // overlong two-byte form must all throw, never print.
    EXPECT_THROW(toPrinterText("bad \xC3"), ReceiptError);
    EXPECT_THROW(toPrinterText("bad \xE3\x28\xA1"), ReceiptError);
    EXPECT_THROW(toPrinterText("overlong \xC0\xAF"), ReceiptError);
}

TEST(PrinterText, Latin1RoundTripsToUtf8) {
    EXPECT_EQ(latin1ToUtf8(toPrinterText("Depósito Bancário ÇÃÕ")), "Depósito Bancário ÇÃÕ");
}

} // namespace
} // namespace pdv::core::print
