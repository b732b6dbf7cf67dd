/*
 * Joins the three receipt layouts to one raw print job on kReceiptPrinterName. Each print method
 * lays its receipt out for 80 mm paper at the time localNow_ gives; a layout failure returns at
 * once with layoutFailed set and its reason as the message, so no spooler call is made. Otherwise
 * the bytes go to send, which runs them as a single-chunk job through RawPrinter and turns its
 * three kinds of result into a PrintOutcome.
 */
#include "core/print/printer_controller.h"

#include "core/print/cancellation_printer.h"
#include "core/print/cupom_printer.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"
#include "core/print/raw_printer.h"

namespace pdv::core::print {

std::optional<FiscalDocument> PrinterController::parseXml(std::string_view xml) {
    return readFiscalDocument(xml);
}

PrintOutcome PrinterController::printCustomLayout(const Json& cupom) {
    auto bytes = CupomPrinter(PaperSize::Mm80).bufferDanfe(cupom, localNow_());
    if (!bytes) {
        return {.printed = false, .message = bytes.error(), .layoutFailed = true};
    }
    return send(std::move(*bytes));
}

PrintOutcome PrinterController::printNFE(const FiscalDocument& document) {
    auto bytes = FiscalReceiptPrinter(PaperSize::Mm80).bufferDanfe(document, localNow_());
    if (!bytes) {
        return {.printed = false, .message = bytes.error(), .layoutFailed = true};
    }
    return send(std::move(*bytes));
}

// An unreadable cancellation XML is treated as a layout failure, so it never opens a print job.
PrintOutcome PrinterController::printCancellation(std::string_view cancelXml) {
    const auto document = readFiscalCancellation(cancelXml);
    if (!document) {
        return {.printed = false,
                .message = "Erro ao processar o XML do cancelamento.",
                .layoutFailed = true};
    }
    auto bytes = CancellationPrinter(PaperSize::Mm80).bufferExtract(*document, localNow_());
    if (!bytes) {
        return {.printed = false, .message = bytes.error(), .layoutFailed = true};
    }
    return send(std::move(*bytes));
}

// A new RawPrinter, and so a new spooler document, is made for every receipt.
PrintOutcome PrinterController::send(Bytes bytes) {
    RawPrinter printer(spooler_, std::string(kReceiptPrinterName));
    std::vector<Bytes> chunks;
    chunks.push_back(std::move(bytes));
    const auto result = printer.printLines(chunks);
    // The spooler's error text is passed on unchanged so printFailureText can match its leading
    // call name.
    if (!result) {
        return {.printed = false, .message = result.error()};
    }
    // A job that reported false gets kPrintFailedMessage, which printFailureText recognises by
    // exact match.
    if (!*result) {
        return {.printed = false, .message = std::string(kPrintFailedMessage)};
    }
    return {.printed = true, .message = std::string(kReceiptPrintedMessage)};
}

} // namespace pdv::core::print
