#include "core/print/closing_report.h"

#include "core/print/escpos_generator.h"
#include "core/print/receipt_blocks.h"
#include "core/print/receipt_error.h"
#include "core/print/receipt_forms.h"

namespace pdv::core::print {

namespace {

using namespace styles;

std::string money(const std::optional<std::string>& text) {
    if (!text)
        return "-";
    const auto hundredths = readHundredths(*text);
    return hundredths ? moneyText(*hundredths) : std::string("-");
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
    for (const auto& method : report.payments)
        totalsRow(out, method.name, S3, money(method.total), S6);
    totalsRow(out, "TOTAL DE VENDAS", S4, money(report.salesTotal), S5);
    out.rule();
    totalsRow(out, "SANGRIAS", S3, money(report.withdrawals), S6);
    totalsRow(out, "COMPLEMENTOS", S3, money(report.topUps), S6);
    totalsRow(out, "DESPESAS", S3, money(report.expenses), S6);
    out.rule();
    totalsRow(out, "VALOR DE FECHAMENTO", S4, money(report.closing), S5);
    if (report.isClosed())
        totalsRow(out, "VALOR DE DEPÓSITO", S3, money(report.deposit), S6);
    out.rule();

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

std::expected<Bytes, std::string>
ClosingReportPrinter::bufferReport(const ClosingReport& report, const DateTime& printedAt) const {
    try {
        return layOut(report, printedAt, paper_);
    } catch (const ReceiptError& error) {
        return std::unexpected(std::string(error.what()));
    }
}

} // namespace pdv::core::print
