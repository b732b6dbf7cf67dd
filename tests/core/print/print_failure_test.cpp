/*
 * Checks that printFailureText turns a failed print result into a title, a reason and advice for
 * the operator. A spooler message from a failed step becomes a Portuguese sentence about that
 * step. A layout failure puts "O Recibo não pôde ser montado:" before its message, and the
 * directory-spooler message in the last case is kept as it is. The receipt kind picks the title,
 * and a fiscal document that could not be read gets a reason of its own.
 */
#include "core/print/print_failure.h"

#include <gtest/gtest.h>

namespace pdv::core::print {
namespace {

// Builds a result that printed nothing. Setting layout marks the message as a layout failure,
// which changes how the reason is worded, as the vNF case shows.
PrintedReceipt failed(std::string message, bool layout = false) {
    return {.outcome = {.printed = false, .message = std::move(message), .layoutFailed = layout}};
}

TEST(PrintFailure, SaysWhatHappenedInPlainWordsAndWhatToCheck) {
    struct Case {
        PrintedReceipt result;
        const char* reason;
    };
    const Case cases[] = {
        {failed("OpenPrint error, status: 0, error: 1801"),
         "A impressora PRINTER_KAVRIN não foi encontrada ou não pôde ser aberta."},
        {failed("StartDocPrinter error, status: 0, error: 5"),
         "A impressora PRINTER_KAVRIN recusou a impressão."},
        {failed("WritePrinter error, status: 12, error: 0"),
         "A impressão foi interrompida: o Recibo não chegou inteiro à impressora."},
        {failed("EndDocPrinter error, status: 0, error: 0"),
         "A impressora não confirmou o fim da impressão."},
        {failed("Erro na impresão, tente novamente"), "A impressora não aceitou a impressão."},
        {failed("O documento não tem o valor vNF.", true),
         "O Recibo não pôde ser montado: O documento não tem o valor vNF."},
        {failed("O spooler de diretório precisa de uma pasta."),
         "O spooler de diretório precisa de uma pasta."},
    };
    // Every case must share the same title and must carry some advice. Only the reason changes
    // from case to case.
    for (const Case& c : cases) {
        const PrintFailureText text = printFailureText(ReceiptKind::Recibo, c.result);
        EXPECT_EQ(text.title, "Recibo não impresso");
        EXPECT_EQ(text.reason, c.reason) << c.result.outcome.message;
        // The reason must never repeat the driver's raw text, although every spooler message in
        // the cases contains "error".
        EXPECT_EQ(text.reason.find("error"), std::string::npos) << "never the driver's words";
        EXPECT_FALSE(text.advice.empty());
    }
    // Only the first case, a printer not found or not opened, is checked for the shared
    // check-the-printer advice.
    EXPECT_NE(
        printFailureText(ReceiptKind::Recibo, cases[0].result).advice.find(kCheckPrinterAdvice),
        std::string::npos);
}

TEST(PrintFailure, TheFiscalReceiptIsTheCupomFiscal) {
    const PrintFailureText text =
        printFailureText(ReceiptKind::CupomFiscal, failed("OpenPrint error, status: 0, error: 2"));
    EXPECT_EQ(text.title, "Cupom Fiscal não impresso");
    // A result marked unreadable, with no message at all, still gets a reason from the unreadable
    // flag alone.
    const PrintFailureText unreadable =
        printFailureText(ReceiptKind::CupomFiscal, PrintedReceipt{.readable = false});
    EXPECT_EQ(unreadable.reason, "Erro ao processar o XML do Cupom Fiscal.");
    EXPECT_EQ(receiptName(ReceiptKind::Recibo), "Recibo");
}

} // namespace
} // namespace pdv::core::print
