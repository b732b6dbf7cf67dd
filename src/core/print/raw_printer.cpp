/*
 * Runs one spooler document for a list of byte chunks. printLines opens the document, starts a
 * page, writes the chunks in order while every step succeeds, always ends the page, then ends the
 * document if all succeeded or abandons it otherwise. Each private helper wraps one spooler call.
 */
#include "core/print/raw_printer.h"

namespace pdv::core::print {

std::expected<bool, std::string> RawPrinter::printLines(const std::vector<Bytes>& chunks) {
    // An empty list returns false before the spooler is touched.
    if (chunks.empty()) {
        return false;
    }
    auto document = startRawPrintJob();
    if (!document) {
        return std::unexpected(std::move(document.error()));
    }
    // The page's result seeds result, so a page that fails to start skips every write.
    std::expected<bool, std::string> result = startRawPrintPage(**document);
    for (const Bytes& chunk : chunks) {
        if (!result || !*result) {
            break;
        }
        result = printRawData(**document, chunk);
    }
    // The page is ended even after a failure, before the document is ended or abandoned.
    endRawPrintPage(**document);
    const bool printed = result && *result;
    auto ended = endRawPrintJob(**document, printed);
    // An error ending the document is reported only when every earlier step succeeded; otherwise
    // the earlier false or error text is returned.
    if (printed && !ended) {
        return std::unexpected(std::move(ended.error()));
    }
    return result;
}

std::expected<std::unique_ptr<SpoolerDocument>, std::string> RawPrinter::startRawPrintJob() {
    // The printer's name is given both as the queue and as the document's name.
    return spooler_.startDocument(printerName_, printerName_);
}

bool RawPrinter::startRawPrintPage(SpoolerDocument& document) {
    return document.startPage();
}

std::expected<bool, std::string> RawPrinter::printRawData(SpoolerDocument& document,
                                                          const Bytes& chunk) {
    return document.write(chunk);
}

void RawPrinter::endRawPrintPage(SpoolerDocument& document) {
    document.endPage();
}

// A document whose page or writes failed is abandoned rather than printed half.
std::expected<void, std::string> RawPrinter::endRawPrintJob(SpoolerDocument& document,
                                                            bool printed) {
    if (!printed) {
        document.abandon();
        return {};
    }
    return document.end();
}

} // namespace pdv::core::print
