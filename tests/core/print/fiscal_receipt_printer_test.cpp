/*
 * Checks FiscalReceiptPrinter's output for documents read by readFiscalDocument. It covers the
 * full line sequence and styles of a CFe receipt, the framing bytes at start and end, several
 * payments with a surcharge, an NFC-e, a document with no lines, and refusal of absent or
 * non-numeric amounts. Output is mostly compared as line texts from testing::lineTexts, with
 * golden .prn files pinning exact bytes, all made at the same testing::goldenTime. The last tests
 * show that control bytes in document texts are dropped and that a character outside the code
 * table fails the whole receipt.
 */
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

using namespace std::string_literals;

using namespace styles;
using testing::fixture;
using testing::goldenTime;
using testing::lineTexts;
using testing::lineWithText;
using testing::totalsRow;

// Reads the fixture and lays it out on 80 mm paper. A failure at either step is recorded, and an
// empty document or empty byte vector is used instead, so the calling test fails on its
// comparisons instead of stopping.
Bytes fiscalReceipt(const std::string& fixtureName) {
    const auto doc = readFiscalDocument(fixture(fixtureName));
    EXPECT_TRUE(doc) << fixtureName;
    auto bytes = FiscalReceiptPrinter(PaperSize::Mm80)
                     .bufferDanfe(doc.value_or(FiscalDocument{}), goldenTime());
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value_or(Bytes{});
}

// SUBTOTAL 50.00 less DESCONTO 5.00 gives TOTAL 45.00, and 50.00 paid in cash leaves 5.00 change.
TEST(FiscalReceiptPrinter, PrintsACfeStepByStep) {
    const Bytes bytes = fiscalReceipt("cfe_one_line.xml");
    const auto doc = readFiscalDocument(fixture("cfe_one_line.xml"));
    // One entry per printed line, with markers for the rules, the QR code and the cut, and five
    // blank feeds before the cut. The description wraps within its 12-character column, and the
    // 44-digit key breaks at a space onto two lines.
    EXPECT_EQ(lineTexts(bytes), (std::vector<std::string>{
                                    "Beleza Pura",
                                    "11.222.333/0001-81",
                                    "Rua das Flores, 120",
                                    "<RULE>",
                                    "Nota Fiscal Eletronica - SAT ",
                                    "CPF do consumidor: 123.456.789-09",
                                    "Nota: 000123",
                                    "Data: 15/01/2026 14:30:05",
                                    "<RULE>",
                                    "DESCRICAO   QTD         VLUN  DESC         VLTOT",
                                    "Pomada       2     R$ 25,00 R$ 5,00     R$ 45,00",
                                    "Modeladora",
                                    "<RULE>",
                                    totalsRow("QTD DE ITENS", "1"),
                                    totalsRow("SUBTOTAL", "R$ 50,00"),
                                    totalsRow("DESCONTO", "R$ 5,00"),
                                    totalsRow("TOTAL", "R$ 45,00"),
                                    "<RULE>",
                                    totalsRow("FORMAS DE PAGAMENTO", "VALOR PAGO"),
                                    totalsRow("Dinheiro", "R$ 50,00"),
                                    totalsRow("TROCO", "R$ 5,00"),
                                    "<RULE>",
                                    "CHAVE DE ACESSO DA NOTA FISCAL",
                                    "3526 0111 2223 3300 0181 5900 0123 4560 0001",
                                    "2345 6781",
                                    "<QR:" + doc->qrContent + ">",
                                    "",
                                    "",
                                    "",
                                    "",
                                    "",
                                    "<CUT>",
                                }));
    EXPECT_EQ(lineWithText(bytes, "Beleza Pura").style(), S1);
    EXPECT_EQ(lineWithText(bytes, "11.222.333/0001-81").style(), S2);
    EXPECT_EQ(lineWithText(bytes, "Nota Fiscal Eletronica - SAT ").style(), S1);
    EXPECT_EQ(lineWithText(bytes, "Nota: 000123").style(), S3);
    EXPECT_EQ(lineWithText(bytes, "CHAVE DE ACESSO DA NOTA FISCAL").style(), S2);
    EXPECT_EQ(lineWithText(bytes, "3526 0111 2223 3300 0181 5900 0123 4560 0001").style(), S1);
    // expectGolden compares the exact bytes against a stored .prn, catching changes that line
    // texts alone would miss.
    testing::expectGolden(bytes, "cfe_one_line.prn");
}

// The two ESC a 1 in a row are the frame's alignment followed by the S1 line's own, as S1 text
// always begins with it.
TEST(FiscalReceiptPrinter, FramesTheReceiptWithProfileAlignmentCutAndReset) {
    const Bytes bytes = fiscalReceipt("cfe_one_line.xml");
    const std::string text(bytes.begin(), bytes.end());
    // Profile (code table WPC1252, font A), then ESC a 1 before the emitter name.
    EXPECT_TRUE(text.starts_with("\x1Bt\x10\x1BM\x00\x1B"
                                 "a1\x1B"
                                 "a1\x1B"
                                 "E\x01"
                                 "Beleza Pura"s));
    // ESC a 1 before the QR code; ESC a 0, five feeds and the full cut, then the reset.
    EXPECT_NE(text.find("\x1B"
                        "a1\x1D(k\x03\x00\x31\x43\x04"s),
              std::string::npos);
    // After the reset the profile is written again, the same bytes that open the receipt.
    EXPECT_TRUE(text.ends_with("\x1D(k\x03\x00\x31\x51\x30\x1B"
                               "a0\n\n\n\n\n\x1DV\x00\x1B@\x1Bt\x10\x1BM\x00"s));
}

// The three payments, 1000.00 + 2800.00 + 30.90, add up to the 3830.90 total. Amounts above 999
// print with a dot for thousands and a comma for decimals.
TEST(FiscalReceiptPrinter, PrintsSeveralPaymentsSurchargeAndNoCustomer) {
    const Bytes bytes = fiscalReceipt("cfe_several_payments.xml");
    const auto lines = lineTexts(bytes);
    const auto has = [&](const std::string& text) {
        return std::ranges::find(lines, text) != lines.end();
    };
    EXPECT_TRUE(has("Barbearia Navalha de Ouro ME"));
    EXPECT_TRUE(has("Nenhum CPF/CNPJ informado."));
    EXPECT_TRUE(has(totalsRow("QTD DE ITENS", "3")));
    EXPECT_TRUE(has(totalsRow("DESCONTO", "R$ 10,00")));
    EXPECT_TRUE(has(totalsRow("ACRESCIMO", "R$ 2,50")));
    EXPECT_FALSE(std::ranges::any_of(lines, [](const std::string& l) {
        return l.starts_with("TROCO");
    })) << "change 0.00 prints no row";
    EXPECT_TRUE(has(totalsRow("TOTAL", "R$ 3.830,90")));
    EXPECT_TRUE(has(totalsRow("Cartao de Credito", "R$ 1.000,00")));
    EXPECT_TRUE(has(totalsRow("PIX", "R$ 2.800,00")));
    EXPECT_TRUE(has(totalsRow("", "R$ 30,90"))) << "code 20: an empty name with its value";
    // A line without vDesc shows "R$ 00,00"; a quantity of 1.5 and a wrapped description.
    EXPECT_TRUE(has("Shampoo      1     R$ 89,90 R$ 00,00    R$ 89,90"));
    // The quantity 1.5 prints as 1,5. A description with no space within 12 characters is broken
    // mid-word, so its first 12 characters run straight into the quantity column.
    EXPECT_TRUE(has("Condicionado1,5    R$ 30,00 R$ 0,00     R$ 45,00"));
    // 3 × 1.234,50 = 3.703,50, less the 10,00 discount, gives the 3.693,50 line total.
    EXPECT_TRUE(has("Óleo de      3  R$ 1.234,50 R$ 10,00 R$ 3.693,50"));
    testing::expectGolden(bytes, "cfe_several_payments.prn");
}

// An NFC-e gets its own title, the consumer's formatted CNPJ and its URL as the QR content.
TEST(FiscalReceiptPrinter, PrintsAnNfceWithItsTitleAndQrCode) {
    const Bytes bytes = fiscalReceipt("nfce_proc.xml");
    const auto lines = lineTexts(bytes);
    // Indexes 4 to 6 follow the same header order as the CFe: the name, CNPJ, address and rule
    // take indexes 0 to 3.
    EXPECT_EQ(lines[4], "Nota Fiscal Eletronica - NFC-E ");
    EXPECT_EQ(lines[5], "CNPJ do consumidor: 99.888.777/0001-66");
    EXPECT_EQ(lines[6], "Nota: 456");
    EXPECT_NE(std::ranges::find(lines,
                                "<QR:https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
                                "35260111222333000181650010000004561000004567|2|2|1|"
                                "ABCDEF0123456789>"),
              lines.end());
    EXPECT_NE(std::ranges::find(lines, totalsRow("PIX", "R$ 24,00")), lines.end());
    // 2 × 12,50 = 25,00, less the 1,00 discount, gives the 24,00 line total.
    EXPECT_NE(std::ranges::find(lines, "Esmalte      2     R$ 12,50 R$ 1,00     R$ 24,00"),
              lines.end());
    testing::expectGolden(bytes, "nfce_proc.prn");
}

TEST(FiscalReceiptPrinter, PrintsHeaderRowsOnlyForADocumentWithoutLinesOrPayments) {
    // Only the kind and zero amounts are set, so there are no lines, payments or emitter texts.
    FiscalDocument doc{.kind = "CFe", .subtotal = "0.00", .discount = "0.00", .total = "0.00"};
    const auto bytes = FiscalReceiptPrinter().bufferDanfe(doc, goldenTime());
    ASSERT_TRUE(bytes) << bytes.error();
    const auto lines = lineTexts(*bytes);
    // Index 9 is the column header, as in the CFe receipt. With no lines the rule follows it
    // directly, and the payments header is left out altogether.
    EXPECT_EQ(lines[9], "DESCRICAO   QTD         VLUN  DESC         VLTOT");
    EXPECT_EQ(lines[10], "<RULE>");
    EXPECT_EQ(std::ranges::find(lines, totalsRow("FORMAS DE PAGAMENTO", "VALOR PAGO")),
              lines.end());
}

TEST(FiscalReceiptPrinter, FailsWithoutABytOnAbsentOrNonNumericAmounts) {
    const auto base = *readFiscalDocument(fixture("cfe_one_line.xml"));
    // Each case spoils one amount the layout needs, with an absent value, a decimal comma, text,
    // NaN, an empty string or exponent notation. None may produce a receipt, and each must give a
    // reason.
    struct Case {
        const char* what;
        void (*spoil)(FiscalDocument&);
    };
    const Case cases[] = {
        {"quantity", [](FiscalDocument& d) { d.lines[0].quantity.reset(); }},
        {"unit price", [](FiscalDocument& d) { d.lines[0].unitPrice = "12,50"; }},
        {"line discount", [](FiscalDocument& d) { d.lines[0].discount = "x"; }},
        {"line total", [](FiscalDocument& d) { d.lines[0].total = "NaN"; }},
        {"subtotal", [](FiscalDocument& d) { d.subtotal.reset(); }},
        {"discount", [](FiscalDocument& d) { d.discount = ""; }},
        {"total", [](FiscalDocument& d) { d.total = "1e2"; }},
        {"payment", [](FiscalDocument& d) { d.payments[0].value.reset(); }},
        {"change", [](FiscalDocument& d) { d.change = "cinco"; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one spoilt value from carrying into the next case.
        FiscalDocument doc = base;
        c.spoil(doc);
        const auto bytes = FiscalReceiptPrinter().bufferDanfe(doc, goldenTime());
        ASSERT_FALSE(bytes) << c.what;
        EXPECT_FALSE(bytes.error().empty());
    }
}

// Deletes the total element. The reader still accepts the document with the total absent, but the
// printer refuses it with an error that mentions the total instead of printing a zero.
TEST(FiscalReceiptPrinter, ADocumentWithoutItsTotalPrintsNothing) {
    for (const char* name : {"cfe_one_line.xml", "nfce_proc.xml"}) {
        std::string xml = fixture(name);
        const bool cfe = std::string_view(name).starts_with("cfe");
        const std::string element = cfe ? "<vCFe>45.00</vCFe>" : "<vNF>24.00</vNF>";
        ASSERT_NE(xml.find(element), std::string::npos) << name;
        xml.erase(xml.find(element), element.size());
        const auto doc = readFiscalDocument(xml);
        ASSERT_TRUE(doc) << name;
        const auto bytes = FiscalReceiptPrinter().bufferDanfe(*doc, goldenTime());
        ASSERT_FALSE(bytes) << name;
        EXPECT_NE(bytes.error().find("total"), std::string::npos) << bytes.error();
    }
}

TEST(FiscalReceiptPrinter, PrintsTheWholeNameAroundAReferenceToNul) {
    // The NUL is a control character: dropped, and the rest of the name prints.
    std::string xml = fixture("cfe_one_line.xml");
    xml.replace(xml.find("Pomada Modeladora"), 17, "Pomada&#0; Modeladora");
    const auto bytes = FiscalReceiptPrinter().bufferDanfe(*readFiscalDocument(xml), goldenTime());
    ASSERT_TRUE(bytes) << bytes.error();
    // Dropping the NUL leaves "Pomada Modeladora", so the bytes must equal the untouched fixture's
    // receipt; the preview is printed only on a mismatch.
    EXPECT_EQ(*bytes, fiscalReceipt("cfe_one_line.xml")) << renderPreview(decodeReceipt(*bytes));
}

TEST(FiscalReceiptPrinter, KeepsPrinterCommandsOutOfDocumentTexts) {
    auto doc = *readFiscalDocument(fixture("cfe_one_line.xml"));
    // The escape, GS and other control bytes are dropped while the printable @ and V stay, which
    // gives Beleza@PuraV.
    doc.emitterName = "Beleza\x1B@Pura\x1D"
                      "V\x01";
    doc.lines[0].description = "Pomada\x1B"
                               "d\x09";
    const auto bytes = FiscalReceiptPrinter().bufferDanfe(doc, goldenTime());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(lineTexts(*bytes)[0], "Beleza@PuraV");
    const std::string text(bytes->begin(), bytes->end());
    // find equal to rfind means the sequence occurs exactly once, here as the reset the receipt
    // writes at its end.
    EXPECT_EQ(text.find("\x1B@"), text.rfind("\x1B@")) << "the only ESC @ is the closing reset";
    EXPECT_EQ(text.find("\x1D"
                        "V"),
              text.rfind("\x1D"
                         "V"))
        << "the only cut is the receipt's";
}

TEST(FiscalReceiptPrinter, FailsOnACharacterTheCodeTableCannotHold) {
    auto doc = *readFiscalDocument(fixture("cfe_one_line.xml"));
    // U+2728 has no place in the code table, so the whole receipt is refused.
    doc.lines[0].description = "Pomada \u2728";
    EXPECT_FALSE(FiscalReceiptPrinter().bufferDanfe(doc, goldenTime()));
}

} // namespace
} // namespace pdv::core::print
