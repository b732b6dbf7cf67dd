/*
 * Runs one receipt print from its document to the spooler. The document is checked first, so
 * unreadable XML returns before any spooler is made. Each print goes through a capturing wrapper
 * that keeps the bytes the queue took.
 */
#include "core/print/receipt_job.h"

#include "core/print/capturing_spooler.h"
#include "core/print/fiscal_document_reader.h"

namespace pdv::core::print {

namespace {

template <class Print> PrintedReceipt printWith(const ReceiptPrinting& printing, Print print) {
    auto spooler = makeSpooler(printing.spoolerKind, printing.spoolerDir);
    if (!spooler) {
        // A spooler that cannot be made is reported as a failed print carrying the factory's error
        // text, with readable left true.
        return {.outcome = {.printed = false, .message = spooler.error()}};
    }
    CapturingSpooler capture(**spooler);
    PrinterController controller(capture, printing.localNow);
    PrintedReceipt result{.outcome = print(controller)};
    // The captured bytes are returned only for a print that succeeded.
    if (result.outcome.printed) {
        result.bytes = capture.lastDocument();
    }
    return result;
}

} // namespace

PrintedReceipt printFiscalReceipt(const ReceiptPrinting& printing, std::string_view authorizedXml) {
    const auto document = PrinterController::parseXml(authorizedXml);
    if (!document) {
        return {.readable = false};
    }
    return printWith(printing,
                     [&](PrinterController& controller) { return controller.printNFE(*document); });
}

PrintedReceipt printCupomReceipt(const ReceiptPrinting& printing, const Json& cupom) {
    return printWith(printing, [&](PrinterController& controller) {
        return controller.printCustomLayout(cupom);
    });
}

PrintedReceipt printCancellationReceipt(const ReceiptPrinting& printing,
                                        std::string_view cancelXml) {
    // The cancellation is only validated here; the controller is handed the raw XML text.
    if (!readFiscalCancellation(cancelXml)) {
        return {.readable = false};
    }
    return printWith(printing, [&](PrinterController& controller) {
        return controller.printCancellation(cancelXml);
    });
}

} // namespace pdv::core::print
