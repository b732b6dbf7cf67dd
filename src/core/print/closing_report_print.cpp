/*
 * Lays a closing report out on 80 mm paper and sends it raw to the receipt printer in one call.
 * Each way this can end becomes a PrintOutcome, and the laid-out bytes come back for a preview
 * whenever layout succeeded.
 */
#include "core/print/closing_report_print.h"

#include "core/print/raw_printer.h"

namespace pdv::core::print {

ReportPrint printClosingReport(Spooler& spooler, const ClosingReport& report,
                               const DateTime& printedAt) {
    auto bytes = ClosingReportPrinter(PaperSize::Mm80).bufferReport(report, printedAt);
    // Layout failed, so there are no bytes to preview.
    if (!bytes)
        return {.outcome = {.printed = false, .message = bytes.error()}, .bytes = {}};
    RawPrinter printer(spooler, std::string(kReceiptPrinterName));
    const auto result = printer.printLines({*bytes});
    // The printer's own error text is passed on, and the bytes are still returned.
    if (!result)
        return {.outcome = {.printed = false, .message = result.error()}, .bytes = *bytes};
    // The print ran but reported false, so the generic print-failed message is shown instead.
    if (!*result)
        return {.outcome = {.printed = false, .message = std::string(kPrintFailedMessage)},
                .bytes = *bytes};
    return {.outcome = {.printed = true, .message = std::string(kReportPrintedMessage)},
            .bytes = std::move(*bytes)};
}

} // namespace pdv::core::print
