/*
 * Turns a failed receipt job into the title, reason and advice the operator reads.
 * printFailureText tries the causes in order: an unreadable XML, then a layout failure, then a
 * message starting with a spooler call's name, then the exact kPrintFailedMessage, and last the
 * message itself. The title comes from receiptName. The advice stays kCheckPrinterAdvice except
 * for an unreadable XML, a layout failure and a queue that cannot be opened.
 */
#include "core/print/print_failure.h"

#include "core/print/raw_printer.h"

namespace pdv::core::print {

namespace {

// substr clamps its length, so a text shorter than the prefix simply compares unequal instead of
// throwing.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

// CupomFiscal breaks out to the final return, so any value outside the three enumerators also gets
// "Cupom Fiscal".
std::string receiptName(ReceiptKind kind) {
    switch (kind) {
    case ReceiptKind::Recibo:
        return "Recibo";
    case ReceiptKind::Cancelamento:
        return "Extrato do cancelamento";
    case ReceiptKind::CupomFiscal:
        break;
    }
    return "Cupom Fiscal";
}

PrintFailureText printFailureText(ReceiptKind kind, const PrintedReceipt& result) {
    const std::string name = receiptName(kind);
    PrintFailureText text{
        .title = name + " não impresso", .reason = {}, .advice = std::string(kCheckPrinterAdvice)};
    const std::string& message = result.outcome.message;
    const std::string queue(kReceiptPrinterName);
    // readable is checked first: when the XML could not be read, the outcome's message is never
    // used.
    if (!result.readable) {
        text.reason = kind == ReceiptKind::Cancelamento
                          ? "Erro ao processar o XML do cancelamento."
                          : "Erro ao processar o XML do Cupom Fiscal.";
        text.advice = "O documento fiscal desta venda não pôde ser lido. Tente de novo; se "
                      "continuar, emita o cupom de novo pela venda ou chame o suporte.";
    } else if (result.outcome.layoutFailed) {
        text.reason = "O " + name + " não pôde ser montado: " + message;
        text.advice = "Os dados desta venda estão incompletos. Tente de novo; se continuar, "
                      "chame o suporte.";
    } else if (startsWith(message, "OpenPrint error")) {
        text.reason = "A impressora " + queue + " não foi encontrada ou não pôde ser aberta.";
        text.advice = std::string(kCheckPrinterAdvice) + " Ela deve estar instalada com o nome " +
                      queue + ".";
    } else if (startsWith(message, "StartDocPrinter error")) {
        text.reason = "A impressora " + queue + " recusou a impressão.";
    } else if (startsWith(message, "WritePrinter error")) {
        text.reason =
            "A impressão foi interrompida: o " + name + " não chegou inteiro à impressora.";
    } else if (startsWith(message, "EndDocPrinter error")) {
        text.reason = "A impressora não confirmou o fim da impressão.";
    } else if (message == kPrintFailedMessage) {
        text.reason = "A impressora não aceitou a impressão.";
    } else {
        // The spooler could not be set up: its own reason, written for the operator.
        text.reason = message.empty() ? "A impressora não aceitou a impressão." : message;
    }
    return text;
}

} // namespace pdv::core::print
