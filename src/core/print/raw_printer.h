#pragma once

#include "core/print/bytes.h"
#include "core/print/spooler.h"

#include <expected>
#include <memory>
#include <string>
#include <vector>

namespace pdv::core::print {

// The queue every receipt goes to; the installation creates it, pointing at the receipt printer.
inline constexpr std::string_view kReceiptPrinterName = "PRINTER_KAVRIN";

// One raw print job on a named queue: the chunks as one document of one page, one write each.
// The document carries the printer's name too.
class RawPrinter {
public:
    RawPrinter(Spooler& spooler, std::string printerName)
        : spooler_(spooler), printerName_(std::move(printerName)) {}

    // true when every step succeeded; false when the list is empty (nothing is opened), the page
    // cannot be started or a write reports failure; an error text when the printer cannot be
    // opened, the document cannot be started, a write is short or the document is not taken.
    // After a failed step the remaining chunks are skipped and the document is abandoned.
    std::expected<bool, std::string> printLines(const std::vector<Bytes>& chunks);

private:
    std::expected<std::unique_ptr<SpoolerDocument>, std::string> startRawPrintJob();
    bool startRawPrintPage(SpoolerDocument& document);
    std::expected<bool, std::string> printRawData(SpoolerDocument& document, const Bytes& chunk);
    void endRawPrintPage(SpoolerDocument& document);
    std::expected<void, std::string> endRawPrintJob(SpoolerDocument& document, bool printed);

    Spooler& spooler_;
    std::string printerName_;
};

} // namespace pdv::core::print
