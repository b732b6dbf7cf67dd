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
    };
}

Bytes report(const ClosingReport& data) {
    auto bytes = ClosingReportPrinter().bufferReport(data, goldenTime());
    EXPECT_TRUE(bytes) << bytes.error();
    return bytes.value_or(Bytes{});
}

TEST(ClosingReport, ClosedRegisterMatchesItsGolden) {
    const Bytes bytes = report(closedDay());
    testing::expectGolden(bytes, "closing_report.prn");
    const auto lines = lineTexts(bytes);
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
             std::string("VALOR CONTADO: R$ ______________________"),
             std::string("ASSINATURA DO OPERADOR"),
         }) {
        EXPECT_NE(std::ranges::find(lines, expected), lines.end()) << expected;
    }
    EXPECT_EQ(lines.back(), "<CUT>");
    EXPECT_EQ(lineWithText(bytes, "FECHAMENTO DE CAIXA").style(), S1);
    EXPECT_TRUE(lineWithText(bytes, totalsRow("VALOR DE FECHAMENTO", "R$ 945,30")).spans[0].bold);
}

TEST(ClosingReport, AnOpenRegisterPrintsItsPositionWithoutADeposit) {
    ClosingReport open = closedDay();
    open.closedAt.clear();
    open.payments.clear();
    open.closing = "não calculado";
    const auto lines = lineTexts(report(open));
    EXPECT_EQ(lines[1], "POSIÇÃO DO CAIXA");
    EXPECT_NE(std::ranges::find(lines, "Fechado em: -"), lines.end());
    EXPECT_NE(std::ranges::find(lines, "Nenhuma venda"), lines.end());
    // A figure the backend did not give is printed as "-", never as zero.
    EXPECT_NE(std::ranges::find(lines, totalsRow("VALOR DE FECHAMENTO", "-")), lines.end());
    EXPECT_EQ(
        std::ranges::find_if(
            lines, [](const std::string& line) { return line.starts_with("VALOR DE DEPÓSITO"); }),
        lines.end());
}

TEST(ClosingReport, ANameThePrinterCannotHoldFailsWithoutBytes) {
    ClosingReport data = closedDay();
    data.unitName = "Kavrin \xE2\x98\x85 Studio"; // a star
    const auto bytes = ClosingReportPrinter().bufferReport(data, goldenTime());
    EXPECT_FALSE(bytes);
}

TEST(ClosingReport, PrintedThroughTheDirectorySpoolerAsOneDocument) {
    const fs::path folder =
        fs::temp_directory_path() / ("kavrin-report-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    auto spooler = makeSpooler("directory", folder.string());
    ASSERT_TRUE(spooler) << spooler.error();
    const ReportPrint printed = printClosingReport(**spooler, closedDay(), goldenTime());
    EXPECT_TRUE(printed.outcome.printed);
    EXPECT_EQ(printed.outcome.message, "Relatório de caixa impresso.");
    const std::string file = testing::readFile(folder / "PRINTER_KAVRIN-0001.prn");
    EXPECT_EQ(file, std::string(printed.bytes.begin(), printed.bytes.end()));
    EXPECT_EQ(printed.bytes, report(closedDay()));

    ClosingReport bad = closedDay();
    bad.operatorName = "\xE2\x98\x85";
    const ReportPrint refused = printClosingReport(**spooler, bad, goldenTime());
    EXPECT_FALSE(refused.outcome.printed);
    EXPECT_TRUE(refused.bytes.empty());
    EXPECT_FALSE(fs::exists(folder / "PRINTER_KAVRIN-0002.prn"));
    fs::remove_all(folder);
}

} // namespace
} // namespace pdv::core::print
