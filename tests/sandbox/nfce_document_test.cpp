/*
 * Builds one sample NFC-e with two lines, two payments, change and a consumer, renders it with
 * nfeProcXml and reads the XML back with pugixml. The checks cover identity, emitter, consumer,
 * line and total fields, the payments, the QR code and the protocol status. A second test shows
 * how the consumer's name and the dest element depend on the consumer.
 */
#include "sandbox/access_key.h"
#include "sandbox/nfce_document.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace pdv::sandbox {
namespace {

NfceDocument sampleNfce() {
    NfceDocument d;
    // The access key's last digit, 5, is what cDV is expected to carry.
    d.accessKey = "35261248273916000141650010000012011123456785";
    d.randomCode = "12345678";
    d.number = 1201;
    d.serie = 1;
    d.emittedAt = "2026-12-16T10:20:30-03:00";
    d.emitter = {"48273916000141",   "110042490114", "Kavrin Studio Paulista",
                 "Avenida Paulista", "1578",         "Bela Vista",
                 "3550308",          "São Paulo",    "SP",
                 "11987654321"};
    d.consumer = NfceConsumer{"52998224725", "Mariana"};
    d.lines = {
        {"1001", "Shampoo & Cia", "33051000", "5102", "UN", 2, 39.9, 5, "102", "0", "49", "49"},
        {"1006", "Café (kg)", "09012100", "5102", "KG", 0.5, 89.9, 0, "102", "0", "49", "49"}};
    d.payments = {{"03", 50.0}, {"01", 80.0}};
    d.change = 0.2;
    d.cscId = "1";
    d.cscToken = "DEMO";
    d.protocol = "135260000000001";
    return d;
}

TEST(NfceDocument, HoldsWhatTheFiscalReceiptReads) {
    NfceDocument d = sampleNfce();
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(nfeProcXml(d).c_str()));
    auto inf = xml.child("nfeProc").child("NFe").child("infNFe");
    EXPECT_STREQ(inf.attribute("Id").value(), ("NFe" + d.accessKey).c_str());
    EXPECT_STREQ(inf.attribute("versao").value(), "4.00");
    EXPECT_STREQ(inf.child("ide").child_value("nNF"), "1201");
    EXPECT_STREQ(inf.child("ide").child_value("serie"), "1");
    EXPECT_STREQ(inf.child("ide").child_value("cDV"), "5");
    EXPECT_STREQ(inf.child("emit").child_value("CNPJ"), "48273916000141");
    EXPECT_STREQ(inf.child("emit").child("enderEmit").child_value("xLgr"), "Avenida Paulista");
    EXPECT_STREQ(inf.child("dest").child_value("CPF"), "52998224725");

    auto first = inf.child("det");
    EXPECT_STREQ(first.attribute("nItem").value(), "1");
    EXPECT_STREQ(first.child("prod").child_value("xProd"), "Shampoo & Cia");
    // Quantities are written with four decimals, money with two.
    EXPECT_STREQ(first.child("prod").child_value("qCom"), "2.0000");
    EXPECT_STREQ(first.child("prod").child_value("vUnCom"), "39.90");
    EXPECT_STREQ(first.child("prod").child_value("vDesc"), "5.00");
    // The second line has a zero discount, so its prod element must have no vDesc at all.
    EXPECT_FALSE(first.next_sibling("det").child("prod").child("vDesc")) << "no discount, no vDesc";

    auto totals = inf.child("total").child("ICMSTot");
    // vNF is 124.75 less the 5.00 discount, which gives 119.75.
    EXPECT_STREQ(totals.child_value("vProd"), "124.75"); // 79.80 + 44.95
    EXPECT_STREQ(totals.child_value("vDesc"), "5.00");
    EXPECT_STREQ(totals.child_value("vNF"), "119.75");
    auto pag = inf.child("pag");
    EXPECT_STREQ(pag.child("detPag").child_value("tPag"), "03");
    EXPECT_STREQ(pag.child("detPag").next_sibling("detPag").child_value("vPag"), "80.00");
    EXPECT_STREQ(pag.child_value("vTroco"), "0.20");

    std::string qr = xml.child("nfeProc").child("NFe").child("infNFeSupl").child_value("qrCode");
    EXPECT_NE(qr.find("?p=" + d.accessKey + "|2|2|1|"), std::string::npos) << qr;
    // The text after the last bar must be 40 characters long.
    EXPECT_EQ(qr.size() - qr.rfind('|') - 1, 40u) << "SHA-1 in hexadecimal";
    EXPECT_STREQ(xml.child("nfeProc").child("protNFe").child("infProt").child_value("cStat"),
                 "100");
}

TEST(NfceDocument, TestEnvironmentHidesTheConsumerNameAndAbsentConsumerHasNoDest) {
    NfceDocument d = sampleNfce();
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(nfeProcXml(d).c_str()));
    std::string name =
        xml.child("nfeProc").child("NFe").child("infNFe").child("dest").child_value("xNome");
    // The consumer's own name is replaced by this fixed text.
    EXPECT_EQ(name, "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    // Without a consumer, the document has no dest element at all.
    d.consumer.reset();
    ASSERT_TRUE(xml.load_string(nfeProcXml(d).c_str()));
    EXPECT_FALSE(xml.child("nfeProc").child("NFe").child("infNFe").child("dest"));
}

} // namespace
} // namespace pdv::sandbox
