/*
 * Tests the CF-e and Cupom sale writers end to end, comparing whole documents with golden fixture
 * files and reading parts back through parkerFromXml. Also covers how Company.envId chooses
 * between the company's own identifiers and the SatEnvironment's, how the customer document
 * decides dest, how payment codes and names are mapped, the map the Cupom receipt reads, and the
 * CF-e cancel document. Setting KAVRIN_UPDATE_GOLDENS rewrites each golden from the current output
 * before the comparison.
 */
#include "build_paths.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/fiscal/cupom_document_writer.h"
#include "core/fiscal/parker.h"
#include "core/fiscal/xml_document_writer.h"
#include "fixture_files.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace pdv::core {
namespace {

using testing::fiscalFixture;
using testing::fixtureCompany;
using testing::fixtureSale;

TEST(SaleDocuments, MatchTheGoldenDocumentsByteForByte) {
    struct Case {
        const char* document;
        const char* sale;
        const char* company;
        const char* golden;
    };
    // Each golden belongs to one writer, sale and company, and both a test company and a
    // production company appear.
    const Case cases[] = {
        {"cfe", "sale_product.json", "company_test.json", "cfe_product_test_env.xml"},
        {"cfe", "sale_combo.json", "company_production.json", "cfe_combo_production.xml"},
        {"cfe", "sale_services.json", "company_test.json", "cfe_services_only.xml"},
        {"cupom", "sale_combo.json", "company_production.json", "cupom_combo_production.xml"},
        {"cupom", "sale_services.json", "company_test.json", "cupom_services_test_env.xml"},
    };
    for (const auto& c : cases) {
        const Sale sale = fixtureSale(c.sale);
        const Company company = fixtureCompany(c.company);
        // An empty SatEnvironment keeps the output dependent only on the fixture files.
        const std::string xml = std::string(c.document) == "cfe"
                                    ? CfeDocumentWriter::saleXml(sale, company, SatEnvironment{})
                                    : CupomDocumentWriter::saleXml(sale, company, SatEnvironment{});
        // The golden is rewritten before the comparison, so the comparison passes on that run and
        // the change shows only in the file's diff.
        if (std::getenv("KAVRIN_UPDATE_GOLDENS") != nullptr) {
            // After a deliberate change: rewrite the golden, then review its diff.
            std::ofstream(std::string(KAVRIN_FIXTURES_DIR) + "/fiscal/" + c.golden,
                          std::ios::binary)
                << xml;
        }
        // A byte-for-byte comparison, so any change in formatting, order or encoding from the
        // writer fails here.
        EXPECT_EQ(xml, fiscalFixture(c.golden)) << c.golden;
        pugi::xml_document parsed;
        // Equality alone would also accept a broken golden, so the output is parsed with pugixml
        // as well.
        EXPECT_TRUE(parsed.load_string(xml.c_str())) << c.golden << " is well-formed";
    }
}

TEST(SaleDocuments, OneProductWithoutCustomer) {
    const std::string xml = CfeDocumentWriter::saleXml(fixtureSale("sale_product.json"),
                                                       fixtureCompany("company_test.json"), {});
    // value() throws if the writer's XML does not parse, and that fails the test.
    const auto map = parkerFromXml(xml).value();
    const Json& inf = map["CFe"]["infCFe"];
    // With no customer, dest still holds an empty CPF, which the map reads as null.
    EXPECT_EQ(inf["dest"].dump(), R"({"CPF":null})");
    // With a single item, det is one object and not a list, so it is indexed directly.
    EXPECT_EQ(inf["det"]["prod"]["qCom"], "1.0000");
    EXPECT_EQ(inf["det"]["prod"]["vUnCom"], "10.00");
    EXPECT_EQ(inf["det"]["prod"]["vDesc"], "0.00");
    EXPECT_EQ(inf["det"]["prod"]["vOutro"], "0.00");
    // The map drops attributes, so nItem is checked in the raw XML.
    EXPECT_NE(xml.find("<det nItem=\"1\">"), std::string::npos);
}

TEST(SaleDocuments, EnvironmentDecidesSoftwareHouseSignatureAndEmitter) {
    Company company = fixtureCompany("company_production.json");
    // Five environment values; the checks below show which of them reach ide and emit.
    const SatEnvironment environment{"11111111000111", "22222222000122", "33333333000133",
                                     "444444444444", "SIGN-TEST"};
    const auto ideAndEmit = [&](const Company& c) {
        const auto map = parkerFromXml(CfeDocumentWriter::saleXml(fixtureSale("sale_product.json"),
                                                                  c, environment))
                             .value();
        const Json& inf = map["CFe"]["infCFe"];
        return inf["ide"]["CNPJ"].get<std::string>() + " " +
               inf["ide"]["signAC"].get<std::string>() + " " +
               inf["emit"]["CNPJ"].get<std::string>() + " " + inf["emit"]["IE"].get<std::string>();
    };
    // For the fixture company only ide's CNPJ comes from the environment; the sign AC and emit's
    // CNPJ and IE are the company's own.
    EXPECT_EQ(ideAndEmit(company), "11111111000111 SIGNAC-PRODUCAO-0123456789 98765432000110 "
                                   "987654321000");
    // Each of envId 2, 0 and absent switches all four fields to the environment's values.
    for (const std::optional<std::int64_t> env :
         {std::optional<std::int64_t>(2), std::optional<std::int64_t>(0),
          std::optional<std::int64_t>()}) {
        company.envId = env;
        EXPECT_EQ(ideAndEmit(company), "22222222000122 SIGN-TEST 33333333000133 444444444444");
    }
    // With envId 1 and the company's tax ids cleared, emit holds an empty CNPJ and IE; it does not
    // fall back to the environment's values.
    company.envId = 1;
    company.federalTaxId.reset();
    company.stateTaxId.reset();
    const std::string xml =
        CfeDocumentWriter::saleXml(fixtureSale("sale_product.json"), company, environment);
    EXPECT_NE(xml.find("<emit><CNPJ></CNPJ><IE></IE>"), std::string::npos);
}

TEST(SaleDocuments, ConsumerRuleGoesByTheLengthOfTheDocumentAsHeld) {
    struct Case {
        std::optional<std::string> document;
        const char* dest;
    };
    // The length is taken before punctuation is stripped. 11 or 14 characters give CPF, so the
    // bare 14-digit number also lands in CPF. 18 characters give CNPJ. Any other length, or no
    // document, gives an empty CPF with no name. Only digits are written.
    const Case cases[] = {
        {std::nullopt, "<dest><CPF></CPF></dest>"},
        {"1234567890", "<dest><CPF></CPF></dest>"},
        {"12345678909", "<dest><CPF>12345678909</CPF><xNome>ANA ÇÃO</xNome></dest>"},
        {"123.456.789-09", "<dest><CPF>12345678909</CPF><xNome>ANA ÇÃO</xNome></dest>"},
        {"12345678000195", "<dest><CPF>12345678000195</CPF><xNome>ANA ÇÃO</xNome></dest>"},
        {"12.345.678/0001-95", "<dest><CNPJ>12345678000195</CNPJ><xNome>ANA ÇÃO</xNome></dest>"},
    };
    Sale sale = fixtureSale("sale_product.json");
    // The name is written in upper case with its accents kept, so ana ção becomes ANA ÇÃO.
    sale.customerName = "ana ção";
    for (const auto& c : cases) {
        sale.customerFederalTaxId = c.document;
        const std::string xml =
            CfeDocumentWriter::saleXml(sale, fixtureCompany("company_test.json"), {});
        EXPECT_NE(xml.find(c.dest), std::string::npos) << c.document.value_or("(absent)");
        // The Cupom writer follows the same rule and writes the same dest.
        const std::string cupom =
            CupomDocumentWriter::saleXml(sale, fixtureCompany("company_test.json"), {});
        EXPECT_NE(cupom.find(c.dest), std::string::npos) << c.document.value_or("(absent)");
    }
    // A valid CPF with no customer name still gets an empty xNome.
    sale.customerFederalTaxId = "12345678909";
    sale.customerName.reset();
    EXPECT_NE(CfeDocumentWriter::saleXml(sale, fixtureCompany("company_test.json"), {})
                  .find("<dest><CPF>12345678909</CPF><xNome></xNome></dest>"),
              std::string::npos);
}

TEST(SaleDocuments, PaymentCodesAndNames) {
    const auto payment = [](std::optional<std::string> code, std::optional<std::string> name) {
        SalePayment p;
        p.amount = 12.345; // to the even cent: 12.34
        p.sefazID = std::move(code);
        p.paymentMethodName = std::move(name);
        return p;
    };
    // A numeric code with a name, a code with an empty name, both absent, and an empty code with a
    // name.
    const std::vector<SalePayment> payments = {payment("3", "Dinheiro"), payment("17", ""),
                                               payment(std::nullopt, std::nullopt),
                                               payment("", "X")};
    // The CF-e writes the code padded to two digits (3 becomes 03, 17 stays), leaves an absent
    // code empty and turns an empty code into 0.
    EXPECT_EQ(XmlDocumentWriter::hashToXmlString(CfeDocumentWriter::payments(payments)),
              "<pgto><MP><cMP>03</cMP><vMP>12.34</vMP></MP><MP><cMP>17</cMP><vMP>12.34</vMP></MP>"
              "<MP><cMP></cMP><vMP>12.34</vMP></MP><MP><cMP>0</cMP><vMP>12.34</vMP></MP></pgto>");
    // The Cupom writes Dinheiro for the payment named Dinheiro and Outros for the others,
    // including the one named X.
    EXPECT_EQ(XmlDocumentWriter::hashToXmlString(CupomDocumentWriter::payments(payments)),
              "<pgto><MP><cMP>Dinheiro</cMP><vMP>12.34</vMP></MP><MP><cMP>Outros</cMP><vMP>12.34"
              "</vMP></MP><MP><cMP>Outros</cMP><vMP>12.34</vMP></MP><MP><cMP>Outros</cMP><vMP>12."
              "34</vMP></MP></pgto>");
    // The second argument is the change in cents: 1510 is written as 15.10 after the payments.
    EXPECT_EQ(XmlDocumentWriter::hashToXmlString(
                  CupomDocumentWriter::payments({payment("1", "Dinheiro")}, 1510)),
              "<pgto><MP><cMP>Dinheiro</cMP><vMP>12.34</vMP></MP><vTroco>15.10</vTroco></pgto>")
        << "the change the customer got follows the payments";
}

TEST(SaleDocuments, CupomMapAsTheReceiptReadsIt) {
    Sale sale = fixtureSale("sale_services.json");
    const auto map =
        parkerFromXml(CupomDocumentWriter::saleXml(sale, fixtureCompany("company_test.json"), {}))
            .value();
    const Json& inf = map["Cupom"]["infCFe"];
    // The Cupom total is written with one decimal, unlike the two-decimal amounts of the CF-e.
    EXPECT_EQ(inf["total"]["vNF"], "25.0");
    EXPECT_EQ(inf["pgto"]["MP"]["cMP"], "Outros");
    // The Cupom's emit carries a company element with the fixture company's name.
    EXPECT_EQ(inf["emit"]["company"], "NOME DA SUA EMPRESA");
    // The Cupom has no ide group, unlike the CF-e.
    EXPECT_FALSE(inf.contains("ide"));
}

TEST(CancelDocument, NamesTheKeyAndLeavesEmitDestTotalEmpty) {
    // Used as given; the writer puts CFe in front of it in chCanc.
    const std::string key = "35261208427847000169599000000010000011234567";
    Company company = fixtureCompany("company_test.json");
    // With an empty SatEnvironment, ide still gets a CNPJ, a sign AC and numeroCaixa, while emit,
    // dest and total are written empty.
    EXPECT_EQ(CfeDocumentWriter::cancelXml(key, company, {}),
              "<CFeCanc><infCFe chCanc=\"CFe" + key +
                  "\"><ide><CNPJ>16716114000172</CNPJ><signAC>SGR-SAT SISTEMA DE GESTAO E "
                  "RETAGUARDA DO SAT</signAC><numeroCaixa>001</numeroCaixa></ide><emit></emit>"
                  "<dest></dest><total></total></infCFe></CFeCanc>");
    // Setting envId to 1 changes the CNPJ and sign AC that ide carries.
    company.envId = 1;
    EXPECT_NE(CfeDocumentWriter::cancelXml(key, company, {})
                  .find("<CNPJ>11222333000181</CNPJ><signAC>ASSINATURA-DA-LOJA</signAC>"),
              std::string::npos);
}

} // namespace
} // namespace pdv::core
