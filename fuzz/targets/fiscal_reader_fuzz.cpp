// The fiscal document reader and the fiscal receipt laid out from what it reads, read back by the
// decoder: an authorised CF-e or NFC-e of any content prints or fails with a message.
#include "core/print/escpos_decoder.h"
#include "core/print/fiscal_document_reader.h"
#include "core/print/fiscal_receipt_printer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pdv::core::print;
    const auto document = readFiscalDocument(kavrin::fuzz::textOf(data, size));
    if (!document) {
        return 0;
    }
    const auto bytes = FiscalReceiptPrinter().bufferDanfe(*document, {});
    if (!bytes) {
        KAVRIN_FUZZ_CHECK(!bytes.error().empty());
        return 0;
    }
    const auto lines = decodeReceipt(*bytes);
    KAVRIN_FUZZ_CHECK(!lines.empty() && lines.back().kind == ReceiptLine::Kind::Cut);
    (void)renderPreview(lines);
    return 0;
}
