/*
 * Tests the CSV helpers. csvField quotes a field only when needed, and csvFreeText keeps user text
 * from starting a spreadsheet formula. csvAmount writes amounts with a decimal comma, and
 * csvDocument assembles the header and rows with semicolons, a leading byte order mark and CRLF
 * line ends.
 */
#include "core/reports/csv_text.h"

#include <gtest/gtest.h>

using namespace pdv::core;

TEST(CsvText, QuotesOnlyFieldsThatNeedItAndDoublesInnerQuotes) {
    EXPECT_EQ(csvField("Ana Souza"), "Ana Souza");
    EXPECT_EQ(csvField(""), "");
    // A semicolon, a quote, a newline or a leading space each cause quoting, and quotes inside the
    // field are doubled.
    EXPECT_EQ(csvField("Corte; barba"), "\"Corte; barba\"");
    EXPECT_EQ(csvField("Pomada \"Matte\""), "\"Pomada \"\"Matte\"\"\"");
    EXPECT_EQ(csvField("linha 1\nlinha 2"), "\"linha 1\nlinha 2\"");
    EXPECT_EQ(csvField(" espaço"), "\" espaço\"");
}

TEST(CsvText, FreeTextsNeverBecomeFormulas) {
    // A leading "=", "+" or "@" gets an apostrophe in front, while a lone dash stays as it is.
    EXPECT_EQ(csvFreeText("=HYPERLINK(\"x\")"), "'=HYPERLINK(\"x\")");
    EXPECT_EQ(csvFreeText("+5511999"), "'+5511999");
    EXPECT_EQ(csvFreeText("@soma"), "'@soma");
    EXPECT_EQ(csvFreeText("-"), "-"); // the "no description" dash
    EXPECT_EQ(csvFreeText("Maria"), "Maria");
}

TEST(CsvText, AmountsUseTheDecimalCommaWithoutThousands) {
    EXPECT_EQ(csvAmount(1234.5), "1234,50");
    EXPECT_EQ(csvAmount(0), "0,00");
    EXPECT_EQ(csvAmount(-3), "-3,00");
    // A tiny negative value rounds to 0,00 with no minus sign.
    EXPECT_EQ(csvAmount(-0.001), "0,00");
    EXPECT_EQ(csvAmount(1.005), "1,00"); // rounded from the stored binary value
}

TEST(CsvText, TheDocumentStartsWithTheMarkAndEndsEachLineWithCrLf) {
    const std::string doc = csvDocument({"#", "Cliente"}, {{"1", "Ana; Bia"}, {"2", ""}});
    // The header comes first, fields follow csvField's quoting, and an empty cell stays empty
    // before the CRLF.
    EXPECT_EQ(doc, "\xEF\xBB\xBF#;Cliente\r\n1;\"Ana; Bia\"\r\n2;\r\n");
    EXPECT_EQ(csvDocument({"#"}, {}), "\xEF\xBB\xBF#\r\n");
}
