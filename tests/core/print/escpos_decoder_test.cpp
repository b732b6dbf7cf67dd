/*
 * Checks that decodeReceipt reads EscPosGenerator output back into lines with their texts, styles,
 * rules, QR contents and cuts. It also checks that renderPreview lays those lines out as plain
 * text, and that neither function throws on random or truncated input.
 */
#include "core/print/escpos_decoder.h"
#include "core/print/escpos_generator.h"

#include <gtest/gtest.h>
#include <random>

namespace pdv::core::print {
namespace {

using namespace styles;
using Kind = ReceiptLine::Kind;

TEST(EscPosDecoder, ReadsBackTextsStylesAndMarks) {
    EscPosGenerator out;
    out.reset();
    out.text("Beleza Pura", S1);
    out.text("Nota: 123", S3);
    out.text("Ação", S5);
    out.rule();
    out.qrCode("35260111|20260115143005|45.00||abc");
    out.cut();

    const auto lines = decodeReceipt(out.bytes());
    // Three texts, the rule, the QR code, five blank feeds and the cut make eleven lines.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].text(), "Beleza Pura");
    EXPECT_EQ(lines[0].style(), S1);
    EXPECT_EQ(lines[1].style(), S3);
    EXPECT_EQ(lines[2].text(), "Ação");
    EXPECT_EQ(lines[2].style(), S5);
    EXPECT_EQ(lines[3].kind, Kind::Rule);
    EXPECT_EQ(lines[4].kind, Kind::QrCode);
    EXPECT_EQ(lines[4].qrContent, "35260111|20260115143005|45.00||abc");
    for (int i = 5; i < 10; ++i) {
        EXPECT_EQ(lines[i].text(), "") << "feed before the cut";
    }
    EXPECT_EQ(lines[10].kind, Kind::Cut);
}

TEST(EscPosDecoder, RendersAPlainTextPreview) {
    EscPosGenerator out;
    out.text("Centro", S2);
    out.text("Direita", S6);
    out.row({{"OK", 12, S7}});
    out.rule();
    out.qrCode("abc");
    out.cut();
    const std::string preview = renderPreview(decodeReceipt(out.bytes()));
    // On the 48-column line, "Centro" (6 characters) gets (48-6)/2 = 21 leading spaces, and
    // "Direita" (7) is pushed right by 48-7 = 41. The cut marker is 20 + 7 + 21 = 48 wide.
    EXPECT_EQ(preview, std::string(21, ' ') + "Centro\n" + std::string(41, ' ') + "Direita\n" +
                           std::string(22, ' ') + "O K\n" + std::string(48, '-') +
                           "\n[QR Code: abc]\n\n\n\n\n\n" + std::string(20, '=') + " CORTE " +
                           std::string(21, '=') + "\n");
}

TEST(EscPosDecoder, WrapsAPreviewLineLongerThanThePaperAsThePrinterDoes) {
    const Bytes bytes{0x1B, 'a', '1', 'A', 'B', 'C', 'D', 'E', 'F', '\n'};
    // With a width of 4, the centred "ABCDEF" wraps after ABCD, and the remaining EF is centred
    // with (4-2)/2 = 1 space.
    EXPECT_EQ(renderPreview(decodeReceipt(bytes), 4), "ABCD\n EF\n");
}

TEST(EscPosDecoder, SurvivesAnyBytes) {
    // The fixed seed makes any failing round reproducible. Every third round uses only 0x1B and
    // 0x1D, so nearly every byte opens a command.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 500; ++round) {
        Bytes bytes(static_cast<std::size_t>(round));
        for (auto& b : bytes) {
            b = static_cast<std::uint8_t>(round % 3 == 0 ? (byte(random) % 2 ? 0x1D : 0x1B)
                                                         : byte(random));
        }
        const auto lines = decodeReceipt(bytes);
        (void)renderPreview(lines);
    }
    // Truncated commands at the very end, and a QR store that claims more than there is.
    for (const Bytes& bytes :
         {Bytes{0x1B}, Bytes{0x1D, '('}, Bytes{0x1D, '(', 'k', 0xFF, 0xFF, 49, 80},
          Bytes{0x1D, 'v', '0'}, Bytes{'a', 0x1B, 'a'}}) {
        EXPECT_NO_THROW(renderPreview(decodeReceipt(bytes)));
    }
}

} // namespace
} // namespace pdv::core::print
