/*
 * Tests ClosingReportPrinter, which renders a cash register report from a ClosingReport of text
 * figures into printer bytes, and printClosingReport, which sends those bytes through a spooler.
 * closedDay builds one closed day that each test varies, and report renders it at the fixed golden
 * time. The tests cover the golden file and header, money formatting, per-method share bars, notes
 * with unprintable characters replaced, and an open register. They also cover a name that cannot
 * be encoded, and delivery through the directory spooler as one file.
 */
#include "core/print/closing_report.h"
#include "core/print/closing_report_print.h"
#include "core/print/spooler.h"
#include "print_test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace pdv::core::print {
namespace {

namespace fs = std::filesystem;
using namespace styles;
using testing::goldenTime;
using testing::lineTexts;
using testing::lineWithText;
using testing::totalsRow;

// The four payments add up to 1245.30, the sales total. Amounts are strings, some without two
// decimals ("90", "1245.3"), to show the printer formats them itself. The note ends with a
// character the printer cannot hold.
ClosingReport closedDay() {
    return {
        .unitName = "Kavrin Studio Paulista",
        .cashierId = "77",
        .operatorName = "Carla Souza",
        .openedAt = "15/01/2026 08:01",
        .closedAt = "15/01/2026 19:02",
        .startAmount = "150.00",
        .payments = {{"Dinheiro", "480.50"},
                     {"Cartão de Crédito", "512.80"},
                     {"Cartão de Débito", "162.00"},
                     {"PIX", "90"}},
        .salesTotal = "1245.3",
        .withdrawals = "300.00",
        .topUps = "50.00",
        .expenses = "200.00",
        .closing = "945.30",
        .deposit = "600.00",
        .expectedCash = "180.50",
        .note = "Troco conferido.\nFaltou R$ 2,00 \xF0\x9F\x98\x9E",
    };
}

// Records a failure but still returns empty bytes, so a caller that reads lines carries on instead
// of aborting.
Bytes report(const ClosingReport& data) {
    auto bytes = ClosingReportPrinter().bufferReport(data, goldenTime());
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value_or(Bytes{});
}

TEST(ClosingReport, ClosedRegisterMatchesItsGolden) {
    const Bytes bytes = report(closedDay());
    testing::expectGolden(bytes, "closing_report.prn");
    const auto lines = lineTexts(bytes);
    // Assumes at least nine lines. The print time comes from goldenTime, not from the report data.
    const std::vector<std::string> head(lines.begin(), lines.begin() + 9);
    EXPECT_EQ(head, (std::vector<std::string>{
                        "Kavrin Studio Paulista",
                        "FECHAMENTO DE CAIXA",
                        "<RULE>",
                        "Caixa: 77",
                        "Operador: Carla Souza",
                        "Aberto em: 15/01/2026 08:01",
                        "Fechado em: 15/01/2026 19:02",
                        "Impresso em: 15/01/2026 14:30:05",
                        "<RULE>",
                    }));
    // Each row only has to appear somewhere; order is not checked here. "90" and "1245.3" print as
    // R$ 90,00 and R$ 1.245,30, with a thousands dot and a decimal comma.
    for (const auto& expected : {
             totalsRow("VALOR DE ABERTURA", "R$ 150,00"),
             totalsRow("Cartão de Crédito", "R$ 512,80"),
             totalsRow("PIX", "R$ 90,00"),
             totalsRow("TOTAL DE VENDAS", "R$ 1.245,30"),
             totalsRow("SANGRIAS", "R$ 300,00"),
             totalsRow("COMPLEMENTOS", "R$ 50,00"),
             totalsRow("DESPESAS", "R$ 200,00"),
             totalsRow("VALOR DE FECHAMENTO", "R$ 945,30"),
             totalsRow("VALOR DE DEPÓSITO", "R$ 600,00"),
             totalsRow("DINHEIRO ESPERADO", "R$ 180,50"),
             std::string("VALOR CONTADO: R$ ______________________"),
             std::string("ASSINATURA DO OPERADOR"),
         }) {
        EXPECT_NE(std::ranges::find(lines, expected), lines.end()) << expected;
    }
    EXPECT_EQ(lines.back(), "<CUT>");
    EXPECT_EQ(lineWithText(bytes, "FECHAMENTO DE CAIXA").style(), S1);
    // spans[0] is the line's first styled run; of the figures, only the closing value row is
    // checked for bold.
    EXPECT_TRUE(lineWithText(bytes, totalsRow("VALOR DE FECHAMENTO", "R$ 945,30")).spans[0].bold);
}

TEST(ClosingReport, EachMethodsShareAsATextBarAcrossTheLine) {
    // 480.50 + 512.80 + 162.00 + 90.00 = 1245.30: 38.6%, 41.2%, 13.0% and 7.2%, the point left
    // to the largest remainder.
    const auto lines = lineTexts(report(closedDay()));
    // Returns the line after row, or an empty string when row is missing or last, so a missing row
    // fails the comparison instead of reading past the end.
    const auto barAfter = [&](const std::string& row) {
        const auto at = std::ranges::find(lines, row);
        return at == lines.end() || at + 1 == lines.end() ? std::string() : *(at + 1);
    };
    // A bar is two spaces, then '#' cells followed by '.' cells up to 41, then the percent text.
    // With a five-character percent, an 80 mm line is 48 columns, as checked below.
    const auto bar = [](int filled, const char* percent) {
        return "  " + std::string(filled, '#') + std::string(41 - filled, '.') + percent;
    };
    // The filled cells also add up to the full 41: 16+17+5+3. For example, cash at 38.6% of 41 is
    // about 15.8 cells and gets 16.
    EXPECT_EQ(barAfter(totalsRow("Dinheiro", "R$ 480,50")), bar(16, "  39%"));
    EXPECT_EQ(barAfter(totalsRow("Cartão de Crédito", "R$ 512,80")), bar(17, "  41%"));
    EXPECT_EQ(barAfter(totalsRow("Cartão de Débito", "R$ 162,00")), bar(5, "  13%"));
    EXPECT_EQ(barAfter(totalsRow("PIX", "R$ 90,00")), bar(3, "   7%"));
    EXPECT_EQ(bar(0, "").size() + 5, 48u);

    // The second payment's amount is not a number, so the other method takes the whole share and
    // it gets an empty bar at 0%. On 58 mm paper the bar is 25 cells, so 2+25+5 gives a 32-column
    // line.
    ClosingReport single = closedDay();
    single.payments = {{"Dinheiro", "10"}, {"PIX", "não informado"}};
    const auto singleLines = lineTexts(
        ClosingReportPrinter(PaperSize::Mm58).bufferReport(single, goldenTime()).value_or(Bytes{}));
    const auto full = "  " + std::string(25, '#') + " 100%";
    EXPECT_NE(std::ranges::find(singleLines, full), singleLines.end()) << "fits 32 columns";
    const auto empty = "  " + std::string(25, '.') + "   0%";
    EXPECT_NE(std::ranges::find(singleLines, empty), singleLines.end());
}

TEST(ClosingReport, NotesPrintWithWhatThePrinterCannotHoldReplaced) {
    const auto lines = lineTexts(report(closedDay()));
    // The note is split at its newline into lines under the heading, and the unprintable character
    // becomes a single '?'.
    const auto notes = std::ranges::find(lines, "ANOTAÇÕES:");
    ASSERT_NE(notes, lines.end());
    EXPECT_EQ(*(notes + 1), "Troco conferido.");
    EXPECT_EQ(*(notes + 2), "Faltou R$ 2,00 ?");

    ClosingReport blank = closedDay();
    // A note of only spaces and newlines leaves out the notes heading entirely.
    blank.note = " \n  ";
    const auto blankLines = lineTexts(report(blank));
    EXPECT_EQ(std::ranges::find(blankLines, "ANOTAÇÕES:"), blankLines.end());
}

TEST(ClosingReport, AnOpenRegisterPrintsItsPositionWithoutADeposit) {
    // Clearing closedAt switches the title and prints '-' for the close time. An empty payment
    // list prints "Nenhuma venda", and the deposit row is dropped even though deposit is still
    // set.
    ClosingReport open = closedDay();
    open.closedAt.clear();
    open.payments.clear();
    open.closing = "não calculado";
    open.expectedCash.reset();
    const auto lines = lineTexts(report(open));
    EXPECT_EQ(lines[1], "POSIÇÃO DO CAIXA");
    EXPECT_NE(std::ranges::find(lines, "Fechado em: -"), lines.end());
    EXPECT_NE(std::ranges::find(lines, "Nenhuma venda"), lines.end());
    // A figure the backend did not give is printed as "-", never as zero.
    EXPECT_NE(std::ranges::find(lines, totalsRow("VALOR DE FECHAMENTO", "-")), lines.end());
    EXPECT_NE(std::ranges::find(lines, totalsRow("DINHEIRO ESPERADO", "-")), lines.end());
    EXPECT_EQ(
        std::ranges::find_if(
            lines, [](const std::string& line) { return line.starts_with("VALOR DE DEPÓSITO"); }),
        lines.end());
}

TEST(ClosingReport, ANameThePrinterCannotHoldFailsWithoutBytes) {
    ClosingReport data = closedDay();
    // In the unit name, a character outside the printer's character set fails the whole render,
    // unlike the note, where it becomes '?'.
    data.unitName = "Kavrin \xE2\x98\x85 Studio"; // a star
    const auto bytes = ClosingReportPrinter().bufferReport(data, goldenTime());
    EXPECT_FALSE(bytes);
}

TEST(ClosingReport, PrintedThroughTheDirectorySpoolerAsOneDocument) {
    // The process id in the folder name keeps concurrent runs apart; the folder is cleared before
    // and after the test.
    const fs::path folder =
        fs::temp_directory_path() / ("kavrin-report-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    auto spooler = makeSpooler("directory", folder.string());
    ASSERT_TRUE(spooler) << spooler.error();
    const ReportPrint printed = printClosingReport(**spooler, closedDay(), goldenTime());
    EXPECT_TRUE(printed.outcome.printed);
    EXPECT_EQ(printed.outcome.message, "Relatório de caixa impresso.");
    // The directory spooler names the first job file with number 0001. Its content must equal the
    // returned bytes, which in turn equal a direct render.
    const std::string file = testing::readFile(folder / "PRINTER_KAVRIN-0001.prn");
    EXPECT_EQ(file, std::string(printed.bytes.begin(), printed.bytes.end()));
    EXPECT_EQ(printed.bytes, report(closedDay()));

    ClosingReport bad = closedDay();
    bad.operatorName = "\xE2\x98\x85";
    // A render that fails sends nothing: no bytes come back and no second job file is written.
    const ReportPrint refused = printClosingReport(**spooler, bad, goldenTime());
    EXPECT_FALSE(refused.outcome.printed);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_FALSE(fs::exists(folder / "PRINTER_KAVRIN-0002.prn"));
    fs::remove_all(folder);
}

} // namespace
} // namespace pdv::core::print
