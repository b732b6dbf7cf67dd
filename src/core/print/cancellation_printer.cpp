/*
 * Turns a FiscalCancellation into the ESC/POS bytes of a SAT cancellation extract. bufferExtract
 * calls layOutCancellation. That function first checks the cancelled key and reads the total. It
 * then writes the emitter header, the cancelled CF-e's section and the cancelling CF-e's section
 * into one EscPosGenerator. A ReceiptError thrown on the way becomes the error text of the result,
 * so a partial buffer is never returned. cfeDateTimeText formats the cancelling CF-e's emission
 * date and time for the layout.
 */
#include "core/print/cancellation_printer.h"

#include "core/print/escpos_generator.h"
#include "core/print/receipt_blocks.h"
#include "core/print/receipt_error.h"
#include "core/print/receipt_forms.h"

#include <algorithm>

namespace pdv::core::print {
namespace {

using namespace styles;

// True only when the text has exactly `length` characters and each one is an ASCII digit; an empty
// text fails on the size test.
bool allDigits(std::string_view text, std::size_t length) {
    return text.size() == length &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

Bytes layOutCancellation(const FiscalCancellation& doc, const DateTime& printedAt,
                         PaperSize paper) {
    // Checked before any byte is generated, so a missing key fails the whole extract instead of
    // printing an empty key block.
    if (doc.cancelledKey.empty()) {
        throw ReceiptError("O CF-e de cancelamento não traz a chave do CF-e cancelado (chCanc)");
    }
    // The total is read up front, ahead of any output, so a rejected amount stops the layout
    // before the generator is even built.
    const std::string total = moneyText(requireAmount(doc.total, "total/vCFe"));
    EscPosGenerator out(profileFor(paper));
    out.loadProfile();
    emitterHeader(out, {.name = doc.emitterName,
                        .cnpj = doc.emitterCnpj,
                        .street = doc.street,
                        .number = doc.number});
    alignCenter(out);
    out.text("Extrato No. " + doc.documentNumber, S1);
    out.text("CUPOM FISCAL ELETRÔNICO - SAT", S1);
    out.text("CANCELAMENTO", S1);
    alignLeft(out);
    out.rule();

    out.text("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO", S4);
    out.text(consumerLine(doc.consumerCpf, doc.consumerCnpj), S3);
    totalsRow(out, "TOTAL", S4, total, S5);
    alignCenter(out);
    out.text("CHAVE DE ACESSO DO CF-E CANCELADO", S2);
    out.text(accessKeyGroups(doc.cancelledKey), S1);
    alignLeft(out);
    out.rule();

    out.text("DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO", S4);
    out.text("SAT No. " + doc.satSerial, S3);
    out.text(cfeDateTimeText(doc.issuedDate, doc.issuedTime), S3);
    alignCenter(out);
    out.text("CHAVE DE ACESSO DO CF-E DE CANCELAMENTO", S2);
    out.text(accessKeyGroups(doc.accessKey), S1);
    alignCenter(out);
    out.qrCode(doc.qrContent);
    alignLeft(out);
    out.text("Impresso em: " + printDateText(printedAt), S3);
    out.cut();
    out.reset();
    return out.take();
}

} // namespace

// Example: date "12345678" and time "123456" give "78/56/1234 - 12:34:56", taking day, month and
// year back to front from the AAAAMMDD layout.
std::string cfeDateTimeText(std::string_view date, std::string_view time) {
    // A text of the wrong length or with any non-digit, such as a date written with dashes, is
    // printed unchanged on either side of " - ".
    if (!allDigits(date, 8) || !allDigits(time, 6)) {
        return std::string(date) + " - " + std::string(time);
    }
    return std::string(date.substr(6, 2)) + "/" + std::string(date.substr(4, 2)) + "/" +
           std::string(date.substr(0, 4)) + " - " + std::string(time.substr(0, 2)) + ":" +
           std::string(time.substr(2, 2)) + ":" + std::string(time.substr(4, 2));
}

// Only ReceiptError is turned into an error text; any other exception leaves this function as it
// is.
std::expected<Bytes, std::string>
CancellationPrinter::bufferExtract(const FiscalCancellation& document,
                                   const DateTime& printedAt) const {
    try {
        return layOutCancellation(document, printedAt, paper_);
    } catch (const ReceiptError& error) {
        return std::unexpected(std::string(error.what()));
    }
}

} // namespace pdv::core::print
