// The emulated device's decisions, called directly with its clock in hand.
#include "../fiscal/fixture_files.h"
#include "access_key.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/sat/sat_reply.h"
#include "emulator_state.h"
#include "sale_cancellation.h"
#include "sale_emission.h"

#include <gtest/gtest.h>

namespace kavrin::satemu {
namespace {

using pdv::core::parseSatReply;

// Checks the digits of two published keys. It then checks that buildAccessKey lays out its fields
// in order and zero-pads the numbers to six digits: 42 becomes 000042 and 7 becomes 000007 at the
// end of the 43 digits.
TEST(EmulatorAccessKey, CheckDigitFollowsTheMod11Rule) {
    // Keys of published CF-e samples.
    EXPECT_EQ(accessKeyCheckDigit("3517055348521500010659900009932000491967604"), 0);
    EXPECT_EQ(accessKeyCheckDigit("3517055348521500010659900009932000490116446"), 3);
    const std::string key = buildAccessKey({"35", "2612", "08427847000169", "900000001", 42, 7});
    EXPECT_EQ(key.size(), 44u);
    EXPECT_EQ(key.substr(0, 43), "3526120842784700016959900000001000042000007");
}

TEST(EmulatorState, NumbersRiseAndWrapAndSurviveTheStateFile) {
    EmulatorState state;
    // A fresh state starts at number 1, and after 999999 the next number wraps round to 1.
    EXPECT_EQ(state.followingCfeNumber(), 1);
    state.lastCfeNumber = 999999;
    EXPECT_EQ(state.followingCfeNumber(), 1);
    state.lastSale = LastSale{"K", 1800000000, "10.00", "CPF", "12345678909", true};
    // A round trip through the text form keeps the last number and the last sale, down to its
    // buyer document and cancelled flag.
    const EmulatorState back = stateFromText(stateToText(state));
    EXPECT_EQ(back.lastCfeNumber, 999999);
    ASSERT_TRUE(back.lastSale);
    EXPECT_EQ(back.lastSale->buyerDocument, "12345678909");
    EXPECT_TRUE(back.lastSale->cancelled);
    // Text that is not JSON gives a default state, with number 0, instead of an error.
    EXPECT_EQ(stateFromText("não é json").lastCfeNumber, 0);
}

class EmulatorLogic : public ::testing::Test {
protected:
    // A device call with session 12345 and activation code 12345678 at the given epoch. The
    // calendar date is set apart from the epoch, so the two need not agree.
    DeviceCall callAt(std::int64_t epoch) {
        DeviceCall call{12345, "12345678", EmulatorClock{}, 123};
        call.now.epochSeconds = epoch;
        call.now.year = 2026;
        call.now.month = 12;
        call.now.day = 16;
        return call;
    }
    std::string saleDocument() {
        return pdv::core::CfeDocumentWriter::saleXml(
            pdv::core::testing::fixtureSale("sale_product.json"),
            pdv::core::testing::fixtureCompany("company_test.json"), {});
    }
    std::string cancelDocument(const std::string& key) {
        return pdv::core::CfeDocumentWriter::cancelXml(
            key, pdv::core::testing::fixtureCompany("company_test.json"), {});
    }
    EmulatorSettings settings_;
    EmulatorState state_;
};

TEST_F(EmulatorLogic, SaleRefusalsLeaveTheStateUntouched) {
    struct Case {
        const char* label;
        std::string document;
        const char* code;
    };
    // Each refusal is made by replacing text in a valid sale: the layout version 0.07 becomes
    // 0.06, the signAC is changed, and the payment drops to 9.99, below the 10.00 total.
    std::string wrongVersion = saleDocument();
    wrongVersion.replace(wrongVersion.find("0.07"), 4, "0.06");
    std::string wrongSignAc = saleDocument();
    wrongSignAc.replace(wrongSignAc.find("SGR-SAT"), 7, "OUTRO");
    std::string underpaid = saleDocument();
    underpaid.replace(underpaid.find("<vMP>10.00"), 10, "<vMP>9.99");
    const Case cases[] = {
        {"ill-formed", "<CFe><infCFe>", "06010"},
        {"not a CFe", "<NFe/>", "06010"},
        {"layout version", wrongVersion, "06010"},
        {"signAC", wrongSignAc, "06004"},
        {"payments below total", underpaid, "06010"},
        {"too large", std::string(maximumDocumentSize + 1, ' '), "06005"},
    };
    // Each refusal has six fields and echoes the call's session number.
    for (const auto& c : cases) {
        const auto reply = parseSatReply(emitSale(settings_, state_, callAt(0), c.document));
        EXPECT_EQ(reply.size(), 6u) << c.label;
        EXPECT_EQ(reply["EEEEE"], c.code) << c.label << " " << reply.dump();
        EXPECT_EQ(reply["numeroSessao"], "12345");
    }
    // No refusal may use up a number or replace the last sale.
    EXPECT_EQ(state_.lastCfeNumber, 0);
    EXPECT_FALSE(state_.lastSale);
}

TEST_F(EmulatorLogic, ImpossibleSalesAreRefusedWithTheContentCode) {
    const std::string sale = saleDocument();
    // Replaces the first occurrence of `from`; the EXPECT_NE reports a fixture change that would
    // leave a case testing nothing.
    const auto with = [&sale](std::string_view from, const std::string& to) {
        std::string document = sale;
        const auto at = document.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return document.replace(at, from.size(), to);
    };
    // Two lines of 5e16 each, paid with nothing: their sum passes what 64 bits hold.
    const std::size_t lineStart = sale.find("<det ");
    // The span runs from the first det element through its closing tag; the 6 is the length of
    // "</det>".
    const std::size_t lineSize = sale.find("</det>") + 6 - lineStart;
    std::string bigLine = sale.substr(lineStart, lineSize);
    bigLine.replace(bigLine.find("10.00"), 5, "50000000000000000");
    std::string overflowing = sale;
    overflowing.replace(lineStart, lineSize, bigLine + bigLine);
    overflowing.replace(overflowing.find("<vMP>10.00"), 10, "<vMP>0.00");
    std::string nested;
    // 100,000 opening tags followed by as many closing ones: well-formed, but deeply nested.
    for (int i = 0; i < 100'000; ++i) {
        nested += "<a>";
    }
    for (int i = 0; i < 100'000; ++i) {
        nested += "</a>";
    }
    std::string payments;
    // Eleven payments of 1.00 take the place of the single payment.
    for (int i = 0; i < 11; ++i) {
        payments += "<MP><cMP>01</cMP><vMP>1.00</vMP></MP>";
    }
    struct Case {
        const char* label;
        std::string document;
    };
    const Case cases[] = {
        {"line totals past 64 bits", overflowing},
        {"unit price in exponent form", with("<vUnCom>10.00<", "<vUnCom>5e16<")},
        {"denormal quantity", with("<qCom>1.0000<", "<qCom>4.9e-324<")},
        {"quantity of five decimals", with("<qCom>1.0000<", "<qCom>0.00001<")},
        {"unit price of minus zero", with("<vUnCom>10.00<", "<vUnCom>-0<")},
        {"unit price with a sign", with("<vUnCom>10.00<", "<vUnCom>+10.00<")},
        {"payment of infinity", with("<vMP>10.00<", "<vMP>inf<")},
        {"numeroCaixa with letters", with("<numeroCaixa>001<", "<numeroCaixa>0a1<")},
        {"buyer document of letters", with("<CPF></CPF>", "<CPF>abcdefghijk</CPF>")},
        {"buyer document of 100,000 digits",
         with("<CPF></CPF>", "<CPF>" + std::string(100'000, '1') + "</CPF>")},
        {"buyer document with a bar", with("<CPF></CPF>", "<CPF>123|5678909</CPF>")},
        {"buyer CNPJ of 13 digits", with("<CPF></CPF>", "<CNPJ>1234567800019</CNPJ>")},
        {"second root element", sale + "<CFe/>"},
        {"bytes that are not UTF-8", with("<xProd>Pomada", "<xProd>Pomada \xE7")},
        {"reference to NUL", with("<xProd>Pomada ", "<xProd>Pomada&#0; ")},
        {"reference beyond Unicode", with("<NCM>33059000", "<NCM>3&#x20FFFF;3059000")},
        {"reference that is no number", with("<xProd>Pomada ", "<xProd>Pomada&#xZZ; ")},
        {"control character", with("<xProd>Pomada ", "<xProd>Pomada\x01 ")},
        {"100,000 nested elements",
         with("<xProd>Pomada Modeladora</xProd>", "<xProd>" + nested + "</xProd>")},
        {"eleven payments", with("<MP><cMP>01</cMP><vMP>10.00</vMP></MP>", payments)},
    };
    // Every case must be refused with the content code 06010 and six fields, whichever part of the
    // document is wrong.
    for (const auto& c : cases) {
        const std::string text = emitSale(settings_, state_, callAt(0), c.document);
        EXPECT_EQ(parseSatReply(text).size(), 6u) << c.label << ": " << text.substr(0, 300);
        EXPECT_EQ(parseSatReply(text)["EEEEE"], "06010") << c.label << ": " << text.substr(0, 300);
    }
    EXPECT_EQ(state_.lastCfeNumber, 0);
    EXPECT_FALSE(state_.lastSale);

    // The same `with`, given a valid CPF, issues a sale, so the refusals above came from the bad
    // values and not from the base document.
    const auto issued = parseSatReply(
        emitSale(settings_, state_, callAt(0), with("<CPF></CPF>", "<CPF>12345678909</CPF>")));
    EXPECT_EQ(issued["EEEEE"], "06000") << issued.dump();
    EXPECT_EQ(issued["CPFCNPJValue"], "12345678909");
}

TEST_F(EmulatorLogic, CancelWindowIsThirtyMinutesToTheSecond) {
    // Exactly cancellationWindowSeconds after the issue is still accepted, and one second more is
    // refused. A fresh state in each round keeps the two issues apart.
    for (const std::int64_t elapsed : {cancellationWindowSeconds, cancellationWindowSeconds + 1}) {
        EmulatorState state;
        const auto issued = parseSatReply(emitSale(settings_, state, callAt(1000), saleDocument()));
        ASSERT_EQ(issued["EEEEE"], "06000");
        const std::string key = issued["chaveConsulta"];
        // The call takes the prefixed key, while the cancel document names the bare 44 digits.
        const auto reply = parseSatReply(cancelLastSale(settings_, state, callAt(1000 + elapsed),
                                                        key, cancelDocument(key.substr(3))));
        EXPECT_EQ(reply["EEEEE"], elapsed <= cancellationWindowSeconds ? "07000" : "07007")
            << elapsed;
    }
}

TEST_F(EmulatorLogic, CancelChecksCodeAndDocument) {
    const auto issued = parseSatReply(emitSale(settings_, state_, callAt(0), saleDocument()));
    const std::string key = issued["chaveConsulta"];
    // A wrong activation code gives 07001. A cancel document naming another key gives 07007, and
    // so does an ill-formed one.
    DeviceCall wrongCode = callAt(0);
    wrongCode.activationCode = "1";
    EXPECT_EQ(parseSatReply(cancelLastSale(settings_, state_, wrongCode, key,
                                           cancelDocument(key.substr(3))))["EEEEE"],
              "07001");
    EXPECT_EQ(parseSatReply(
                  cancelLastSale(settings_, state_, callAt(0), key, cancelDocument("0")))["EEEEE"],
              "07007")
        << "chCanc must name the key";
    EXPECT_EQ(parseSatReply(cancelLastSale(settings_, state_, callAt(0), key, "<x"))["EEEEE"],
              "07007");
    // None of the refused cancels may mark the sale as cancelled.
    EXPECT_FALSE(state_.lastSale->cancelled);
}

} // namespace
} // namespace kavrin::satemu
