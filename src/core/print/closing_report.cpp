/*
 * Builds the register's closing or position report as ESC/POS bytes. bufferReport calls layOut,
 * which writes the header, the opening amount and the per-method totals with share bars from
 * methodShares. It then writes the movements, the closing figures, the notes and the count and
 * signature lines into one EscPosGenerator. money and printableNoteLines keep bad input from
 * failing the report: an unreadable amount prints "-", and a character toPrinterText rejects
 * prints "?". A ReceiptError still thrown becomes the error text.
 */
#include "core/print/closing_report.h"

#include "core/print/escpos_generator.h"
#include "core/print/printer_text.h"
#include "core/print/receipt_blocks.h"
#include "core/print/receipt_error.h"
#include "core/print/receipt_forms.h"
#include "core/reports/chart_series.h"

#include <algorithm>
#include <cctype>

namespace pdv::core::print {

namespace {

using namespace styles;

// An absent text and a text readHundredths cannot read both print "-".
std::string money(const std::optional<std::string>& text) {
    if (!text)
        return "-";
    const auto hundredths = readHundredths(*text);
    return hundredths ? moneyText(*hundredths) : std::string("-");
}

// "  ################.........  39%": the bar fills the line after a two-space indent, the percent
// takes the last five columns.
std::string shareBarLine(int percent, int lineWidth) {
    // Seven columns go to the two-space indent and the five percent columns. Width 48 gives a
    // 41-column bar; 39% fills (39*41+50)/100 = 16 with "#", leaves 25 ".", and 2+16+25+5 = 48.
    // The max keeps the bar at least one column wide on very narrow lines.
    const int barWidth = std::max(lineWidth - 7, 1);
    const int filled = (percent * barWidth + 50) / 100;
    std::string percentText = std::to_string(percent) + "%";
    // Right-aligns the percent in five columns: "39%" gets two blanks, "100%" one.
    percentText.insert(0, 5 - std::min<std::size_t>(percentText.size(), 5), ' ');
    return "  " + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(barWidth - filled), '.') + percentText;
}

bool isBlankNoteLine(const std::string& text) {
    return std::ranges::all_of(text, [](unsigned char c) { return std::isspace(c) != 0; });
}

// The operator's notes as lines the printer can hold: a character it cannot print (an emoji, a
// broken byte) becomes "?" rather than failing the whole report.
std::vector<std::string> printableNoteLines(const std::string& note) {
    // Starts with one empty line so the first characters have a line to join.
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < note.size();) {
        const auto lead = static_cast<unsigned char>(note[i]);
        // The UTF-8 lead byte gives the length: below 0x80 one byte, from 0xF0 four, from 0xE0
        // three, anything else two. substr clips at the end, so a sequence cut short at the end of
        // the note is taken as it is.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        const std::string character = note.substr(i, length);
        i += length;
        // A newline starts a new line instead of being printed: "a\n\nb" gives "a", "" and "b"
        // before blank lines are dropped.
        if (character == "\n") {
            lines.emplace_back();
            continue;
        }
        try {
            // The conversion only tests whether the printer can hold the character; the line keeps
            // the character in its original form.
            static_cast<void>(toPrinterText(character));
            lines.back() += character;
        } catch (const ReceiptError&) {
            lines.back() += '?';
        }
    }
    // Whitespace-only lines, including the empty ones between consecutive newlines, are removed;
    // an all-blank note gives no lines and the notes section is skipped.
    std::erase_if(lines, isBlankNoteLine);
    return lines;
}

Bytes layOut(const ClosingReport& report, const DateTime& printedAt, PaperSize paper) {
    EscPosGenerator out(profileFor(paper));
    out.loadProfile();
    alignCenter(out);
    out.text(report.unitName, S1);
    out.text(report.isClosed() ? "FECHAMENTO DE CAIXA" : "POSIÇÃO DO CAIXA", S1);
    alignLeft(out);
    out.rule();
    out.text("Caixa: " + report.cashierId, S3);
    out.text("Operador: " + report.operatorName, S3);
    out.text("Aberto em: " + report.openedAt, S3);
    out.text("Fechado em: " + (report.isClosed() ? report.closedAt : std::string("-")), S3);
    out.text("Impresso em: " + printDateText(printedAt), S3);
    out.rule();

    totalsRow(out, "VALOR DE ABERTURA", S4, money(report.startAmount), S5);
    out.rule();
    out.text("VENDAS POR FORMA DE PAGAMENTO", S4);
    if (report.payments.empty())
        out.text("Nenhuma venda", S3);
    // Built in the payments' order because shares is read with the payments' index below; a
    // missing or unreadable total goes in as no amount.
    std::vector<MethodAmount> amounts;
    for (const auto& method : report.payments)
        amounts.push_back({method.name, method.total ? readHundredths(*method.total)
                                                     : std::optional<std::int64_t>()});
    const std::vector<MethodShare> shares = methodShares(amounts);
    for (std::size_t i = 0; i < report.payments.size(); ++i) {
        totalsRow(out, report.payments[i].name, S3, money(report.payments[i].total), S6);
        out.text(shareBarLine(shares[i].percent, out.profile().charactersPerLine), S3);
    }
    totalsRow(out, "TOTAL DE VENDAS", S4, money(report.salesTotal), S5);
    out.rule();
    totalsRow(out, "SANGRIAS", S3, money(report.withdrawals), S6);
    totalsRow(out, "COMPLEMENTOS", S3, money(report.topUps), S6);
    totalsRow(out, "DESPESAS", S3, money(report.expenses), S6);
    out.rule();
    totalsRow(out, "VALOR DE FECHAMENTO", S4, money(report.closing), S5);
    // The deposit line appears only on a closed register's report.
    if (report.isClosed())
        totalsRow(out, "VALOR DE DEPÓSITO", S3, money(report.deposit), S6);
    totalsRow(out, "DINHEIRO ESPERADO", S4, money(report.expectedCash), S5);
    out.rule();
    if (const auto noteLines = printableNoteLines(report.note); !noteLines.empty()) {
        out.text("ANOTAÇÕES:", S4);
        for (const std::string& line : noteLines)
            out.text(line, S3);
        out.rule();
    }

    // The blank lines leave room to write the counted amount and sign by hand.
    out.text("", S3);
    out.text("VALOR CONTADO: R$ ______________________", S3);
    out.text("", S3);
    out.text("", S3);
    out.text("", S3);
    out.text("______________________________________", S2);
    out.text("ASSINATURA DO OPERADOR", S2);
    alignCenter(out);
    out.cut();
    out.reset();
    return out.take();
}

} // namespace

// Only ReceiptError becomes the error text; the report otherwise never fails on an amount.
std::expected<Bytes, std::string>
ClosingReportPrinter::bufferReport(const ClosingReport& report, const DateTime& printedAt) const {
    try {
        return layOut(report, printedAt, paper_);
    } catch (const ReceiptError& error) {
        return std::unexpected(std::string(error.what()));
    }
}

} // namespace pdv::core::print
