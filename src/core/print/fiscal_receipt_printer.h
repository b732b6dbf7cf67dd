#pragma once

#include "core/print/bytes.h"
#include "core/print/fiscal_document.h"
#include "core/print/paper_size.h"
#include "core/text/date_time.h"

#include <expected>
#include <string>

namespace pdv::core::print {

// The fiscal receipt of an issued CF-e (SAT) or NFC-e, from its authorised document.
class FiscalReceiptPrinter {
public:
    explicit FiscalReceiptPrinter(PaperSize paper = PaperSize::Mm80) : paper_(paper) {}

    PaperSize paperSize() const { return paper_; }

    // The whole receipt, printed at `printedAt` (local time), or the reason it cannot be printed;
    // a failed receipt gives no byte.
    std::expected<Bytes, std::string> bufferDanfe(const FiscalDocument& document,
                                                  const DateTime& printedAt) const;

private:
    PaperSize paper_;
};

} // namespace pdv::core::print
