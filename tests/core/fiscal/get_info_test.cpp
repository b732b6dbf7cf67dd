/*
 * Checks CfeDocumentWriter::getInfo, which takes a base64-encoded CF-e and the current time and
 * returns either an error message or the invoice number, cash register number, emission time and
 * decoded XML. The tests cover a document with no encoding declaration read as ISO 8859-1, a UTF-8
 * document kept unchanged, and bad base64 or bad XML.
 */
#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

// A fixed moment, so the emissionAt that getInfo stamps can be compared exactly.
const DateTime now{2026, 12, 16, 10, 30, 5};

TEST(GetInfo, ReadsNumberAndCashRegisterAndStampsTheTime) {
    // The lone \xC3 byte is not valid UTF-8 and there is no encoding declaration, so the check
    // below expects it back as Ã in UTF-8.
    const std::string xml = "<CFe><infCFe Id=\"CFe1\"><ide><nCFe>000123</nCFe>"
                            "<numeroCaixa>001</numeroCaixa></ide><emit><xNome>BALC\xC3O</xNome>"
                            "</emit></infCFe></CFe>";
    // getInfo takes base64 text, so the XML is encoded before the call.
    const auto info = CfeDocumentWriter::getInfo(base64Encode(xml), now);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->invoiceNumber, "000123");
    // invoiceSerie is filled from numeroCaixa, not from a serie element.
    EXPECT_EQ(info->invoiceSerie, "001");
    EXPECT_EQ(info->emissionAt, now);
    EXPECT_NE(info->xml.find("BALCÃO"), std::string::npos) << "bytes read as ISO 8859-1";
}

TEST(GetInfo, KeepsAUtf8DocumentAsItIs) {
    // Devices return the CF-e in UTF-8, as the document declares: accents must not be doubled
    // on their way to the stored authorisation XML.
    const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CFe><infCFe><ide>"
                            "<nCFe>000124</nCFe></ide><emit><xNome>SALÃO AÇAÍ</xNome></emit>"
                            "</infCFe></CFe>";
    const auto info = CfeDocumentWriter::getInfo(base64Encode(xml), now);
    ASSERT_TRUE(info) << info.error();
    EXPECT_EQ(info->xml, xml);
}

// Text that is not base64 fails before any XML is read.
TEST(GetInfo, FailsClearlyOnBadInput) {
    EXPECT_FALSE(CfeDocumentWriter::getInfo("***não é base64***", now));
    // Valid base64 whose XML has an unclosed infCFe fails at the parse.
    EXPECT_FALSE(CfeDocumentWriter::getInfo(base64Encode("<CFe><infCFe></CFe>"), now));
    // Each of these parses, but none has an ide element under CFe/infCFe, so the error must name
    // ide.
    for (const char* xml : {"<CFe><infCFe></infCFe></CFe>", "<NFe><infCFe><ide/></infCFe></NFe>",
                            "<CFe><infCFe>texto</infCFe></CFe>"}) {
        const auto info = CfeDocumentWriter::getInfo(base64Encode(xml), now);
        ASSERT_FALSE(info) << xml;
        // The message must mention ide, so that this case is told apart from a parse failure.
        EXPECT_NE(info.error().find("ide"), std::string::npos);
    }
    // An empty ide is enough: getInfo succeeds and only invoiceNumber is left unset.
    const auto emptyIde =
        CfeDocumentWriter::getInfo(base64Encode("<CFe><infCFe><ide/></infCFe></CFe>"), now);
    ASSERT_TRUE(emptyIde);
    EXPECT_FALSE(emptyIde->invoiceNumber);
}

} // namespace
} // namespace pdv::core
