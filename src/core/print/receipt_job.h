#pragma once

#include "core/json.h"
#include "core/print/bytes.h"
#include "core/print/printer_controller.h"
#include "core/text/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core::print {

// Where and when receipts print: the spooler of the installation ("windows", "cups" or
// "directory" with its folder) and the local clock printed on them.
struct ReceiptPrinting {
    std::string spoolerKind;
    std::string spoolerDir;
    std::function<DateTime()> localNow;
};

// How a receipt job ended: `readable` false when the fiscal XML could not be read (nothing was
// printed); otherwise the printer's outcome, and the bytes the queue took when it printed.
struct PrintedReceipt {
    bool readable = true;
    PrintOutcome outcome;
    std::optional<Bytes> bytes;
};

// One receipt from its document to the queue "PRINTER_KAVRIN": the fiscal receipt of an authorised
// CF-e or NFC-e XML text, or the receipt without fiscal value of a Parker "Cupom" map. Blocking
// (the spooler): the application runs them off the user-interface thread. A spooler that cannot
// be made fails the print with its reason.
PrintedReceipt printFiscalReceipt(const ReceiptPrinting& printing, std::string_view authorizedXml);
PrintedReceipt printCupomReceipt(const ReceiptPrinting& printing, const Json& cupom);
// The extract of a SAT cancellation from the cancelling CF-e's XML text (`readable` false when it
// is not one).
PrintedReceipt printCancellationReceipt(const ReceiptPrinting& printing,
                                        std::string_view cancelXml);

} // namespace pdv::core::print
