#pragma once

#include "core/print/receipt_job.h"

#include <string>
#include <string_view>

namespace pdv::core::print {

// Which receipt was printed, as the operator names it: the receipt without fiscal value is the
// "Recibo", the fiscal receipt of a CF-e or NFC-e the "Cupom Fiscal".
// The receipt without fiscal value, the fiscal receipt (CF-e or NFC-e extract) and the extract of
// a SAT cancellation.
enum class ReceiptKind { Recibo, CupomFiscal, Cancelamento };
std::string receiptName(ReceiptKind kind);

// A receipt that did not print, as the operator reads it: what went wrong in plain words (never
// the spooler's or the driver's own words, which go to the log) and what to check.
struct PrintFailureText {
    std::string title;  // "Recibo não impresso", "Cupom Fiscal não impresso"
    std::string reason; // what happened
    std::string advice; // what to check
};

inline constexpr std::string_view kCheckPrinterAdvice =
    "Verifique se a impressora está ligada, com papel e conectada.";

// The failure of a receipt job: the fiscal XML that could not be read, the receipt that could not
// be laid out (its reason, which names the missing value), the queue that could not be opened,
// refused the document, took part of it or did not confirm it, or a spooler that could not be set
// up (its own reason).
PrintFailureText printFailureText(ReceiptKind kind, const PrintedReceipt& result);

} // namespace pdv::core::print
