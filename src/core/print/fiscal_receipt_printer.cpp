/*
 * Lays out the fiscal receipt of a CF-e or NFC-e as ESC/POS bytes, or gives the reason it cannot
 * be laid out. layOut writes into one EscPosGenerator in a fixed order: emitter header, title and
 * sale data, item table, totals, payments, access key and QR code, then cut. Every amount the
 * receipt needs goes through requireAmount, which throws ReceiptError naming the missing or
 * malformed field. bufferDanfe catches that error before take() is reached, so a document lacking
 * a value yields only the reason and no partial receipt.
 */
#include "core/print/fiscal_receipt_printer.h"

#include "core/print/escpos_generator.h"
#include "core/print/payment_method_names.h"
#include "core/print/receipt_blocks.h"
#include "core/print/receipt_error.h"
#include "core/print/receipt_forms.h"

namespace pdv::core::print {
namespace {

using namespace styles;

// The generator takes the profile of the chosen paper, so every row is split over that paper's
// line width (48 or 32 characters).
Bytes layOut(const FiscalDocument& doc, const DateTime& printedAt, PaperSize paper) {
    EscPosGenerator out(profileFor(paper));
    out.loadProfile();
    emitterHeader(out, {.name = doc.emitterName,
                        .cnpj = doc.emitterCnpj,
                        .street = doc.street,
                        .number = doc.number});
    alignCenter(out);
    // Only kind "CFe" gets the SAT title; any other kind, NFe included, gets the NFC-E one.
    out.text(doc.kind == "CFe" ? "Nota Fiscal Eletronica - SAT "
                               : "Nota Fiscal Eletronica - NFC-E ",
             S1);
    alignLeft(out);
    out.text(consumerLine(doc.consumerCpf, doc.consumerCnpj), S3);
    out.text("Nota: " + doc.documentNumber, S3);
    out.text("Data: " + printDateText(printedAt), S3);
    out.rule();

    itemHeader(out, true);
    // A line missing qCom, vUnCom or its total aborts the whole receipt, while a missing or empty
    // discount prints "R$ 00,00" instead.
    for (const FiscalLine& line : doc.lines) {
        itemRow(out,
                {.description = line.description,
                 .quantity = quantityText(requireAmount(line.quantity, "qCom")),
                 .unitPrice = moneyText(requireAmount(line.unitPrice, "vUnCom")),
                 .discount = lineDiscountText(line.discount, "vDesc"),
                 .total = moneyText(requireAmount(line.total, "total do item"))},
                true);
    }
    out.rule();

    // The count is scaled by 100 because quantityText takes the same hundredths requireAmount
    // returns: 3 lines give 300, printed as three items.
    totalsRow(out, "QTD DE ITENS", S3,
              quantityText(static_cast<std::int64_t>(doc.lines.size()) * 100), S6);
    totalsRow(out, "SUBTOTAL", S4, moneyText(requireAmount(doc.subtotal, "subtotal")), S5);
    totalsRow(out, "DESCONTO", S3, moneyText(requireAmount(doc.discount, "desconto")), S6);
    // The test compares text, so only an absent surcharge or the exact text "0.00" hides the row;
    // "0" or "0.0" still print it.
    if (doc.surcharge && *doc.surcharge != "0.00") {
        totalsRow(out, "ACRESCIMO", S3, moneyText(requireAmount(doc.surcharge, "acréscimo")), S6);
    }
    totalsRow(out, "TOTAL", S4, moneyText(requireAmount(doc.total, "total")), S5);
    // The change is what the customer got back from what was paid: it is read after the total
    // and the payments it comes from, never above the total as if it were part of it.
    const bool hasChange = doc.change && requireAmount(doc.change, "troco") != 0;
    // The change is printed once: here among the totals when there is no payment group, otherwise
    // under the payments.
    if (!doc.hasPaymentGroup && hasChange) {
        totalsRow(out, "TROCO", S3, moneyText(requireAmount(doc.change, "troco")), S6);
    }
    out.rule();

    if (doc.hasPaymentGroup) {
        totalsRow(out, "FORMAS DE PAGAMENTO", S4, "VALOR PAGO", S5);
        for (const FiscalPayment& payment : doc.payments) {
            totalsRow(out, paymentMethodName(payment.code), S3,
                      moneyText(requireAmount(payment.value, "valor pago")), S6);
        }
        if (hasChange) {
            totalsRow(out, "TROCO", S3, moneyText(requireAmount(doc.change, "troco")), S6);
        }
        out.rule();
    }

    alignCenter(out);
    out.text("CHAVE DE ACESSO DA NOTA FISCAL", S2);
    out.text(accessKeyGroups(doc.accessKey), S1);
    alignCenter(out);
    out.qrCode(doc.qrContent);
    alignLeft(out);
    // The reset follows the cut; take() then returns everything written since the generator was
    // built.
    out.cut();
    out.reset();
    return out.take();
}

} // namespace

// Only ReceiptError is turned into an error text; any other exception leaves this method.
std::expected<Bytes, std::string>
FiscalReceiptPrinter::bufferDanfe(const FiscalDocument& document, const DateTime& printedAt) const {
    try {
        return layOut(document, printedAt, paper_);
    } catch (const ReceiptError& error) {
        return std::unexpected(std::string(error.what()));
    }
}

} // namespace pdv::core::print
