#pragma once

#include "core/print/bytes.h"
#include "core/print/fiscal_document.h"
#include "core/print/paper_size.h"
#include "core/text/date_time.h"

#include <expected>
#include <string>

namespace pdv::core::print {

// The extract of a SAT cancellation, from the CF-e that cancels the sale: the emitter, the
// extract's number, "CANCELAMENTO", the cancelled CF-e's data (consumer, total, access key) and
// the cancelling CF-e's data (device serial, date and time, access key and QR code).
class CancellationPrinter {
public:
    explicit CancellationPrinter(PaperSize paper = PaperSize::Mm80) : paper_(paper) {}

    // The whole extract, or the reason it cannot be printed (a total that is absent or not a
    // number, a cancelled key missing); a failed extract gives no byte.
    std::expected<Bytes, std::string> bufferExtract(const FiscalCancellation& document,
                                                    const DateTime& printedAt) const;

private:
    PaperSize paper_;
};

// "dd/MM/yyyy - HH:mm:ss" from a CF-e's dEmi (AAAAMMDD) and hEmi (HHMMSS); the texts as they are,
// joined by " - ", when they do not have that form.
std::string cfeDateTimeText(std::string_view date, std::string_view time);

} // namespace pdv::core::print
