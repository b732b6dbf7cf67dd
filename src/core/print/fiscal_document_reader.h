#pragma once

#include "core/print/fiscal_document.h"

#include <optional>
#include <string_view>

namespace pdv::core::print {

// Reads an authorised fiscal document: a CF-e (root CFe), an NFC-e/NF-e as the authoriser
// returns it (root nfeProc) or on its own (root NFe). Anything else (not XML, another root, a
// second root, nesting deeper than maximumXmlDepth) gives nothing. Never throws. Character
// references are decoded into the texts, NUL included: a name is never cut short at one. A total
// (vCFe, vNF) the document lacks stays absent, so the receipt fails instead of printing zero.
//
// The QR content of a CF-e is the one of the SAT standard, which the consumer's verification
// app reads: access key | AAAAMMDDHHMMSS (ide/dEmi + ide/hEmi) | total/vCFe | buyer CPF or CNPJ
// (empty when none) | ide/assinaturaQRCODE. An NFC-e carries its own in infNFeSupl/qrCode.
std::optional<FiscalDocument> readFiscalDocument(std::string_view xml);

// Reads the CF-e that cancels a sale (root CFeCanc with infCFe), as the SAT device answers a
// cancellation; anything else gives nothing. Its QR content is built as a CF-e's, from the
// cancelling CF-e's own key, date and time, total, buyer and signature.
std::optional<FiscalCancellation> readFiscalCancellation(std::string_view xml);

} // namespace pdv::core::print
