/*
 * Checks readFiscalDocument against CFe and NFC-e fixtures and inline XML. It covers field
 * extraction, the composed QR content, how discounts are combined, and rejection of texts that are
 * not a single well-formed fiscal document. Amounts come back as text strings. Fields that can be
 * absent are tested with EXPECT_FALSE, so a missing element stays distinct from one holding 0.00.
 */
#include "core/print/fiscal_document_reader.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

using namespace std::string_literals;

using testing::fixture;

// Nests the given number of empty <a> elements inside an xProd, so a document of any depth can be
// built without a fixture.
std::string deeplyNested(std::size_t levels) {
    std::string xml = "<CFe><infCFe><det><prod><xProd>";
    for (std::size_t i = 0; i < levels; ++i) {
        xml += "<a>";
    }
    for (std::size_t i = 0; i < levels; ++i) {
        xml += "</a>";
    }
    return xml + "</xProd></prod></det></infCFe></CFe>";
}

// One line, one payment and a consumer CPF; the consumer CNPJ stays empty when a CPF is present.
TEST(FiscalDocumentReader, ReadsAnAuthorisedCfe) {
    const auto doc = readFiscalDocument(fixture("cfe_one_line.xml"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->kind, "CFe");
    EXPECT_EQ(doc->emitterName, "Beleza Pura") << "the trade name comes first";
    EXPECT_EQ(doc->emitterCnpj, "11222333000181");
    EXPECT_EQ(doc->street, "Rua das Flores");
    EXPECT_EQ(doc->number, "120");
    EXPECT_EQ(doc->consumerCpf, "12345678909");
    EXPECT_EQ(doc->consumerCnpj, "");
    EXPECT_EQ(doc->documentNumber, "000123");
    ASSERT_EQ(doc->lines.size(), 1u);
    EXPECT_EQ(doc->lines[0].description, "Pomada Modeladora");
    EXPECT_EQ(doc->lines[0].quantity, "2.0000");
    EXPECT_EQ(doc->lines[0].unitPrice, "25.00");
    EXPECT_EQ(doc->lines[0].discount, "5.00");
    EXPECT_EQ(doc->lines[0].total, "45.00");
    EXPECT_EQ(doc->subtotal, "50.00");
    EXPECT_EQ(doc->discount, "5.00");
    EXPECT_EQ(doc->surcharge, "0.00");
    EXPECT_EQ(doc->total, "45.00");
    EXPECT_TRUE(doc->hasPaymentGroup);
    ASSERT_EQ(doc->payments.size(), 1u);
    EXPECT_EQ(doc->payments[0].code, "01");
    EXPECT_EQ(doc->payments[0].value, "50.00");
    // The 5.00 change matches the 50.00 paid less the 45.00 total.
    EXPECT_EQ(doc->change, "5.00");
    EXPECT_EQ(doc->accessKey, "35260111222333000181590001234560000123456781");
}

TEST(FiscalDocumentReader, GivesACfeTheQrContentOfTheSatStandard) {
    // key | emission AAAAMMDDHHMMSS | total | buyer's CPF or CNPJ | the whole QR signature.
    const std::string xml = fixture("cfe_one_line.xml");
    // 18 is the length of the opening tag <assinaturaQRCODE>, so the substring starts at the
    // signature's first character and ends where the closing tag begins.
    const auto signatureStart = xml.find("<assinaturaQRCODE>") + 18;
    const std::string signature =
        xml.substr(signatureStart, xml.find("</assinaturaQRCODE>") - signatureStart);
    ASSERT_EQ(signature.size(), 344u);

    const auto withBuyer = readFiscalDocument(xml);
    ASSERT_TRUE(withBuyer);
    // Five fields joined by '|': the key, the emission time, the total, the consumer CPF and then
    // the whole signature.
    EXPECT_EQ(withBuyer->qrContent, "35260111222333000181590001234560000123456781|20260115143005|"
                                    "45.00|12345678909|" +
                                        signature);

    const auto withoutBuyer = readFiscalDocument(fixture("cfe_several_payments.xml"));
    ASSERT_TRUE(withoutBuyer);
    // Without a consumer the fourth field is empty, which leaves two bars next to each other.
    EXPECT_EQ(withoutBuyer->qrContent,
              "35260111222333000181590001234560000124567890|20260115090000|"
              "3830.90||" +
                  signature);
}

TEST(FiscalDocumentReader, TakesTheSubtotalDiscountAndKeepsAbsentValuesApart) {
    const auto doc = readFiscalDocument(fixture("cfe_several_payments.xml"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->emitterName, "Barbearia Navalha de Ouro ME") << "no trade name: the name";
    EXPECT_EQ(doc->discount, "10.00")
        << "DescAcrEntr/vDescSubtot, no item discount in ICMSTot/vDesc";
    EXPECT_EQ(doc->surcharge, "2.50");
    EXPECT_EQ(doc->lines[0].discount, "") << "a line without vDesc";
    EXPECT_EQ(doc->payments.size(), 3u);

    // Item discounts and a general discount: DESCONTO is both, so SUBTOTAL - DESCONTO = TOTAL.
    const auto both = readFiscalDocument(
        "<CFe><infCFe Id=\"CFe1\"><total><ICMSTot><vProd>100.00</vProd><vDesc>5.00</vDesc>"
        "</ICMSTot><vCFe>92.00</vCFe><DescAcrEntr><vDescSubtot>3.00</vDescSubtot></DescAcrEntr>"
        "</total></infCFe></CFe>");
    ASSERT_TRUE(both);
    // 5.00 on items plus 3.00 on the subtotal gives 8.00, and 100.00 - 8.00 = 92.00 matches vCFe.
    EXPECT_EQ(both->discount, "8.00");

    const auto bare = readFiscalDocument(
        "<CFe><infCFe "
        "Id=\"CFe1\"><total><ICMSTot><vProd>1.00</vProd></ICMSTot></total></infCFe></CFe>");
    ASSERT_TRUE(bare);
    // With no discount element at all the discount still reads 0.00, whereas the total, surcharge,
    // payment group and change stay absent.
    EXPECT_EQ(bare->discount, "0.00");
    EXPECT_FALSE(bare->total) << "no vCFe: no total, never a total of zero";
    EXPECT_FALSE(bare->surcharge);
    EXPECT_FALSE(bare->hasPaymentGroup);
    EXPECT_FALSE(bare->change);
}

TEST(FiscalDocumentReader, ReadsAnNfceAsTheAuthoriserReturnsItAndOnItsOwn) {
    // The NFC-e must read the same whether it is wrapped with its authorisation in nfeProc or
    // stands alone, and its kind is NFe either way.
    for (const char* name : {"nfce_proc.xml", "nfe_alone.xml"}) {
        SCOPED_TRACE(name);
        const auto doc = readFiscalDocument(fixture(name));
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->kind, "NFe");
        EXPECT_EQ(doc->emitterName, "Espaço Zen Estética");
        EXPECT_EQ(doc->consumerCnpj, "99888777000166");
        EXPECT_EQ(doc->documentNumber, "456");
        ASSERT_EQ(doc->lines.size(), 1u);
        EXPECT_EQ(doc->lines[0].unitPrice, "12.50");
        EXPECT_EQ(doc->lines[0].total, "24.00") << "vProd less the line's discount";
        EXPECT_EQ(doc->subtotal, "25.00");
        EXPECT_EQ(doc->discount, "1.00");
        EXPECT_EQ(doc->total, "24.00");
        ASSERT_EQ(doc->payments.size(), 1u);
        EXPECT_EQ(doc->payments[0].code, "17");
        EXPECT_EQ(doc->payments[0].value, "24.00");
        EXPECT_FALSE(doc->change);
        EXPECT_EQ(doc->accessKey, "35260111222333000181650010000004561000004567");
        // For an NFC-e the QR content is a URL whose p parameter begins with the access key,
        // unlike the bar-joined fields of a CFe.
        EXPECT_EQ(doc->qrContent,
                  "https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode?p="
                  "35260111222333000181650010000004561000004567|2|2|1|ABCDEF0123456789");
    }
}

TEST(FiscalDocumentReader, GivesNothingForTextsThatAreNotAFiscalDocument) {
    // Each text fails for a different reason: it is empty, not XML, JSON, unclosed, rooted
    // somewhere other than CFe, a CFe without infCFe, an nfeProc with no NFe, a prolog only, or
    // holds an embedded NUL (the length 12 keeps it in the string). The rest are two roots, a
    // non-UTF-8 byte with no encoding declared, and nesting 100000 levels deep.
    const std::vector<std::string> texts{"",
                                         "not xml at all",
                                         "{\"CFe\": {}}",
                                         "<CFe><infCFe>",
                                         "<Cupom><infCFe/></Cupom>",
                                         "<CFe/>",
                                         "<nfeProc><protNFe/></nfeProc>",
                                         "<?xml version=\"1.0\"?>",
                                         std::string("<CFe>\0</CFe>", 12),
                                         "<CFe><infCFe/></CFe><CFe><infCFe/></CFe>",
                                         "<CFe><infCFe><emit><xNome>Sal\xE3o</xNome></emit>"
                                         "</infCFe></CFe>",
                                         deeplyNested(100'000)};
    for (const std::string& text : texts) {
        EXPECT_FALSE(readFiscalDocument(text)) << text;
    }
}

TEST(FiscalDocumentReader, KeepsTheWholeTextAroundACharacterReference) {
    std::string xml = fixture("cfe_one_line.xml");
    // Replaces the 17-character description with one holding a decimal reference to NUL and a hex
    // reference to &. The reader must decode both in place and keep the text on either side.
    xml.replace(xml.find("Pomada Modeladora"), 17, "Pomada&#0; Modeladora &#x26; Cia");
    const auto doc = readFiscalDocument(xml);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->lines[0].description, "Pomada\0 Modeladora & Cia"s);
    // Reading the access key shows that the rest of the document is still parsed after the
    // references.
    EXPECT_EQ(doc->accessKey, "35260111222333000181590001234560000123456781");
}

// The byte 0xE3, refused earlier without a declaration, is accepted here because the prolog names
// ISO-8859-1, and it comes back as UTF-8.
TEST(FiscalDocumentReader, ReadsAnIso88591Document) {
    const auto doc =
        readFiscalDocument("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><CFe><infCFe "
                           "Id=\"CFe1\"><emit><xNome>Sal\xE3o"
                           "</xNome></emit></infCFe></CFe>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->emitterName, "Salão");
}

} // namespace
} // namespace pdv::core::print
