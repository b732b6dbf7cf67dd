// The emulated device takes a discount on the subtotal (DescAcrEntr/vDescSubtot) off the CF-e's
// value: the payments must cover what is left, and the authorised CF-e repeats the discount.
#include "../fiscal/fixture_files.h"
#include "core/fiscal/base64.h"
#include "core/fiscal/cfe_document_writer.h"
#include "core/sat/sat_reply.h"
#include "sale_emission.h"

#include <gtest/gtest.h>

namespace kavrin::satemu {
namespace {

using pdv::core::parseSatReply;

// The fixture's product sale of 10.00 with a general discount and one payment.
std::string document(double general, const char* paid) {
    pdv::core::Sale sale = pdv::core::testing::fixtureSale("sale_product.json");
    sale.discount += general;
    sale.total -= general;
    sale.salePayments.front().amount = std::stod(paid);
    return pdv::core::CfeDocumentWriter::saleXml(
        sale, pdv::core::testing::fixtureCompany("company_test.json"), {});
}

TEST(EmulatorSubtotalDiscount, ComesOffTheValueOfTheCfe) {
    EmulatorSettings settings;
    EmulatorState state;
    const DeviceCall call{12345, "12345678", EmulatorClock{}, 7};

    const auto issued = parseSatReply(emitSale(settings, state, call, document(2.5, "7.50")));
    ASSERT_EQ(issued["EEEEE"], "06000") << issued.dump();
    EXPECT_EQ(issued["valorTotalCFe"], "7.50");
    const auto cfe = pdv::core::base64Decode(issued["arquivoCFeBase64"].get<std::string>());
    ASSERT_TRUE(cfe);
    const std::string& text = *cfe;
    EXPECT_NE(text.find("<vCFe>7.50</vCFe><DescAcrEntr><vDescSubtot>2.50</vDescSubtot>"
                        "</DescAcrEntr><vCFeLei12741>"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<vTroco>0.00</vTroco>"), std::string::npos);
    EXPECT_EQ(state.lastSale->total, "7.50") << "the cancel CF-e repeats the discounted value";

    EXPECT_EQ(parseSatReply(emitSale(settings, state, call, document(2.5, "7.49")))["EEEEE"],
              "06010")
        << "the payments must cover the discounted value";
    std::string tooMuch = document(0, "10.00");
    tooMuch.replace(tooMuch.find("<total>"), 7,
                    "<total><DescAcrEntr><vDescSubtot>10.01</vDescSubtot></DescAcrEntr>");
    EXPECT_EQ(parseSatReply(emitSale(settings, state, call, tooMuch))["EEEEE"], "06010");
}

} // namespace
} // namespace kavrin::satemu
