/*
 * Checks that a cancellation CF-e read from an XML fixture prints as an extract. The reader fills
 * the cancelled and cancelling keys, the QR content and the total, and CancellationPrinter turns
 * that document and a fixed print time into bytes, which are compared with a golden file. Line
 * order is checked by index, and the opening lines are compared with a sale extract from the same
 * emitter. Both the reader and the printer are shown to fail on input that is not a cancellation,
 * a missing total or an empty cancelled key.
 */
#include "core/print/cancellation_printer.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"
#include "print_test_support.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

using testing::fixture;
using testing::goldenTime;
using testing::lineTexts;
using testing::totalsRow;

TEST(CancellationPrinter, PrintsTheCancelledAndTheCancellingCfe) {
    const auto doc = readFiscalCancellation(fixture("cfe_cancel.xml"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->cancelledKey, "35260111222333000181590001234560000123456781");
    EXPECT_EQ(doc->accessKey, "35260111222333000181590001234560000124987654");
    EXPECT_EQ(doc->qrContent, "35260111222333000181590001234560000124987654|20260115151210|45.00|"
                              "12345678909|Q2FuY2VsYW1lbnRvIGRvIENGLWUgMDAwMTIz");

    const auto bytes = CancellationPrinter().bufferExtract(*doc, goldenTime());
    ASSERT_TRUE(bytes) << bytes.error();
    testing::expectGolden(*bytes, "cfe_cancel.prn");
    const std::vector<std::string> lines = lineTexts(*bytes);
    // Returns the index of the first line equal to text, or lines.size() when it is absent, so an
    // absent line sorts after every present one; the ASSERT_LT on cancelling below guards the
    // comparisons that follow.
    const auto at = [&](const std::string& text) {
        return std::ranges::find(lines, text) - lines.begin();
    };
    // The cancelled CF-e's data come first, the cancelling CF-e's after, each with its key.
    const auto cancelled = at("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO");
    const auto cancelling = at("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO");
    ASSERT_LT(cancelling, std::ssize(lines)) << ::testing::PrintToString(lines);
    EXPECT_LT(cancelled, cancelling);
    // The title and the extract number print before the cancelled block and the TOTAL row inside
    // it, while the SAT number and the cancelling CF-e's date print in the cancelling block.
    EXPECT_LT(at("CANCELAMENTO"), cancelled);
    EXPECT_LT(at("Extrato No. 000124"), cancelled);
    EXPECT_LT(at(totalsRow("TOTAL", "R$ 45,00")), cancelling);
    EXPECT_GT(at("SAT No. 000123456"), cancelling);
    EXPECT_GT(at("15/01/2026 - 15:12:10"), cancelling);
    // Only the QR line's presence is checked: comparing with the size works because a missing line
    // yields the size.
    EXPECT_LT(at("<QR:" + doc->qrContent + ">"), std::ssize(lines)) << "the cancelling CF-e's QR";
}

TEST(CancellationPrinter, OpensWithTheSameEmitterBlockAsTheSaleExtract) {
    // Both documents come from the same emitter.
    const auto sale = FiscalReceiptPrinter().bufferDanfe(
        *readFiscalDocument(fixture("cfe_one_line.xml")), goldenTime());
    const auto cancellation = CancellationPrinter().bufferExtract(
        *readFiscalCancellation(fixture("cfe_cancel.xml")), goldenTime());
    ASSERT_TRUE(sale && cancellation);
    const auto saleLines = lineTexts(*sale);
    const auto cancellationLines = lineTexts(*cancellation);
    ASSERT_GE(saleLines.size(), 4u);
    ASSERT_GE(cancellationLines.size(), 4u);
    // The first four lines of both outputs must be identical, and the first two are pinned to the
    // emitter's name and formatted CNPJ.
    EXPECT_EQ(std::vector(saleLines.begin(), saleLines.begin() + 4),
              std::vector(cancellationLines.begin(), cancellationLines.begin() + 4));
    EXPECT_EQ(cancellationLines[0], "Beleza Pura");
    EXPECT_EQ(cancellationLines[1], "11.222.333/0001-81");
}

TEST(CancellationPrinter, RefusesWhatIsNotACancellationAndFailsWithoutATotal) {
    EXPECT_FALSE(readFiscalCancellation(fixture("cfe_one_line.xml"))) << "a sale's CF-e";
    EXPECT_FALSE(readFiscalCancellation("not xml"));
    EXPECT_FALSE(readFiscalCancellation("<CFeCanc/>"));

    auto doc = *readFiscalCancellation(fixture("cfe_cancel.xml"));
    // The total is reset, and then the cancelled key is cleared on a fresh copy, so each missing
    // field on its own is shown to make bufferExtract fail.
    doc.total.reset();
    EXPECT_FALSE(CancellationPrinter().bufferExtract(doc, goldenTime()));
    doc = *readFiscalCancellation(fixture("cfe_cancel.xml"));
    doc.cancelledKey.clear();
    EXPECT_FALSE(CancellationPrinter().bufferExtract(doc, goldenTime()));

    // An eight-digit date and a six-digit time are rearranged as day/month/year - hh:mm:ss; input
    // of any other shape is joined with " - " unchanged.
    EXPECT_EQ(cfeDateTimeText("20261216", "080102"), "16/12/2026 - 08:01:02");
    EXPECT_EQ(cfeDateTimeText("2026-12-16", "8h"), "2026-12-16 - 8h");
}

} // namespace
} // namespace pdv::core::print
