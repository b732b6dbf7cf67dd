#pragma once

#include "core/json.h"
#include "core/print/bytes.h"
#include "core/print/paper_size.h"
#include "core/text/date_time.h"

#include <expected>
#include <string>

namespace pdv::core::print {

// The non-fiscal receipt ("RECIBO SEM VALOR FISCAL") of a sale, from its "Cupom" document
// converted to a map under the Parker convention (element names as keys, texts as values, empty
// elements null, repeated elements as lists). The map may hold the root key "Cupom" or start at
// its "infCFe".
class CupomPrinter {
public:
    explicit CupomPrinter(PaperSize paper = PaperSize::Mm80) : paper_(paper) {}

    PaperSize paperSize() const { return paper_; }

    // The whole receipt, printed at `printedAt` (local time), or the reason it cannot be printed
    // (an amount absent or not a number, a character the printer cannot hold); a failed receipt
    // gives no byte.
    std::expected<Bytes, std::string> bufferDanfe(const Json& cupom,
                                                  const DateTime& printedAt) const;

private:
    PaperSize paper_;
};

} // namespace pdv::core::print
