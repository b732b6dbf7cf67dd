#pragma once

#include "core/json.h"
#include "core/print/bytes.h"
#include "core/print/fiscal_document.h"
#include "core/print/spooler.h"
#include "core/text/date_time.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core::print {

inline constexpr std::string_view kReceiptPrintedMessage = "Cupom impresso com sucesso.";
inline constexpr std::string_view kPrintFailedMessage = "Erro na impresão, tente novamente";

// How a receipt ended. On success `message` is the message bar's text; on failure it is the
// failure's text (the layout's reason, the spooler's error, or kPrintFailedMessage).
struct PrintOutcome {
    bool printed = false;
    std::string message;
    // The receipt could not be laid out (nothing reached the printer): the document's fault,
    // not the printer's.
    bool layoutFailed = false;
};

// Joins a receipt layout to a raw print job on "PRINTER_KAVRIN". The clock gives the local time
// printed on the receipts. Nothing is sent when the layout fails.
class PrinterController {
public:
    PrinterController(Spooler& spooler, std::function<DateTime()> localNow)
        : spooler_(spooler), localNow_(std::move(localNow)) {}

    // The document model of an authorised CF-e or NFC-e XML text, or nothing when the text
    // cannot be read (not XML, or a root that is neither CFe, nfeProc nor NFe).
    static std::optional<FiscalDocument> parseXml(std::string_view xml);

    // The non-fiscal receipt, from the Parker map of a "Cupom" document.
    PrintOutcome printCustomLayout(const Json& cupom);
    // The fiscal receipt.
    PrintOutcome printNFE(const FiscalDocument& document);
    // The extract of a SAT cancellation, from the cancelling CF-e's XML text; a text that is not
    // such a CF-e fails as a layout failure, nothing sent.
    PrintOutcome printCancellation(std::string_view cancelXml);

private:
    PrintOutcome send(Bytes bytes);

    Spooler& spooler_;
    std::function<DateTime()> localNow_;
};

} // namespace pdv::core::print
