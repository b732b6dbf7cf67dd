/*
 * Checks spreadSaleDiscount, which shares a sale-wide discount across NFC-e lines by adding each
 * line's share to its own discount, and shows that the document's total then equals what was paid.
 */
#include "sandbox/nfce_document.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace pdv::sandbox {
namespace {

// Only quantity, unit price and discount vary between test lines. Every other field is fixed.
NfceLine line(double quantity, double unitPrice, double discount = 0) {
    return {"1",       "Item",   "33051000", "5102", "UN", quantity,
            unitPrice, discount, "102",      "0",    "49", "49"};
}

std::vector<double> discounts(const std::vector<NfceLine>& lines) {
    std::vector<double> out;
    for (const auto& l : lines)
        out.push_back(l.discount);
    return out;
}

TEST(NfceSaleDiscount, SpreadsInProportionToTheLinesValueToTheCent) {
    struct Case {
        const char* what;
        std::vector<NfceLine> lines;
        double discount;
        std::vector<double> expected;
    };
    // First case: the lines are worth 2×30−10 = 50 and 150, so the 10 splits 2.5 and 7.5, giving
    // 12.5 and 7.5. In the second case each line's share is 0.333…, the left-over cent goes to the
    // first line, and the total stays 1.00. When the discount is larger than the lines' value,
    // each line's discount is capped at that line's value.
    const Case cases[] = {
        {"by value after the line's own discount",
         {line(2, 30, 10), line(1, 150)},
         10,
         {12.5, 7.5}},
        {"cents left by rounding go to the largest remainders",
         {line(1, 10), line(1, 10), line(1, 10)},
         1,
         {0.34, 0.33, 0.33}},
        {"never above the lines' value", {line(1, 3), line(1, 1)}, 9, {3, 1}},
        {"nothing to spread", {line(1, 3)}, 0, {0}},
    };
    for (const Case& c : cases) {
        std::vector<NfceLine> lines = c.lines;
        spreadSaleDiscount(lines, c.discount);
        const std::vector<double> got = discounts(lines);
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << c.what << " line " << i;
    }
}

TEST(NfceSaleDiscount, TheDocumentsTotalIsWhatWasPaid) {
    NfceDocument d;
    d.accessKey = std::string(44, '1');
    d.emittedAt = "2026-12-16T10:20:30-03:00";
    d.lines = {line(2, 39.9, 5), line(0.5, 89.9)};
    // The line discounts total 5 + 9.75 = 14.75, and 124.75 − 14.75 = 110.00, the amount of the
    // single payment.
    spreadSaleDiscount(d.lines, 9.75); // 124.75 − 5.00 − 9.75 = 110.00
    d.payments = {{"17", 110.0}};
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(nfeProcXml(d).c_str()));
    auto totals = xml.child("nfeProc").child("NFe").child("infNFe").child("total").child("ICMSTot");
    EXPECT_STREQ(totals.child_value("vDesc"), "14.75");
    EXPECT_STREQ(totals.child_value("vNF"), "110.00");
}

} // namespace
} // namespace pdv::sandbox
