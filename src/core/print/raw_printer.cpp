#include "core/print/raw_printer.h"

namespace pdv::core::print {

std::expected<bool, std::string> RawPrinter::printLines(const std::vector<Bytes>& chunks) {
    if (chunks.empty()) {
        return false;
    }
    auto document = _startRawPrintJob();
    if (!document) {
        return std::unexpected(std::move(document.error()));
    }
    std::expected<bool, std::string> result = _startRawPrintPage(**document);
    for (const Bytes& chunk : chunks) {
        if (!result || !*result) {
            break;
        }
        result = _printRawData(**document, chunk);
    }
    _endRawPrintPage(**document);
    const bool printed = result && *result;
    auto ended = _endRawPrintJob(**document, printed);
    if (printed && !ended) {
        return std::unexpected(std::move(ended.error()));
    }
    return result;
}

std::expected<std::unique_ptr<SpoolerDocument>, std::string> RawPrinter::_startRawPrintJob() {
    return spooler_.startDocument(printerName_, printerName_);
}

bool RawPrinter::_startRawPrintPage(SpoolerDocument& document) {
    return document.startPage();
}

std::expected<bool, std::string> RawPrinter::_printRawData(SpoolerDocument& document,
                                                           const Bytes& chunk) {
    return document.write(chunk);
}

void RawPrinter::_endRawPrintPage(SpoolerDocument& document) {
    document.endPage();
}

// A document whose page or writes failed is abandoned rather than printed half.
std::expected<void, std::string> RawPrinter::_endRawPrintJob(SpoolerDocument& document,
                                                             bool printed) {
    if (!printed) {
        document.abandon();
        return {};
    }
    return document.end();
}

} // namespace pdv::core::print
