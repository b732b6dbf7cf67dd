/*
 * Renders the non-fiscal receipt from a Parker-style JSON map. layOut reaches every section
 * through member, which yields one shared null value for anything absent or not a map, so a
 * missing descriptive field prints as empty text. Every amount goes through requireAmount, and
 * bufferDanfe turns its ReceiptError into the error text. The header, item table, totals, optional
 * payments and the closing "SEM VALOR FISCAL" lines are written in that order into one
 * EscPosGenerator.
 */
#include "core/print/cupom_printer.h"

#include "core/print/escpos_generator.h"
#include "core/print/receipt_blocks.h"
#include "core/print/receipt_error.h"
#include "core/print/receipt_forms.h"

#include <optional>
#include <string_view>
#include <vector>

namespace pdv::core::print {
namespace {

using namespace styles;

// A function-local static, returned by reference, so member can return a reference in every case
// without a temporary.
const Json& nullJson() {
    static const Json value;
    return value;
}

// A null, a list or a text gives the null value, so chained lookups such as member(member(inf,
// "pgto"), "MP") work at any depth.
const Json& member(const Json& map, std::string_view key) {
    if (!map.is_object()) {
        return nullJson();
    }
    const auto found = map.find(key);
    return found == map.end() ? nullJson() : *found;
}

// A Parker value as text: a text as it is, a number or a boolean in its JSON form; null, an
// absent key, a map or a list count as absent.
std::optional<std::string> textOf(const Json& value) {
    // A text "12.50" stays as it is; a number is turned back into text through dump.
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number() || value.is_boolean()) {
        return value.dump();
    }
    return std::nullopt;
}

std::string textOr(const Json& value, std::string_view fallback = {}) {
    return textOf(value).value_or(std::string(fallback));
}

// A single element is a map, a repeated one a list: both as a list of elements.
std::vector<const Json*> elements(const Json& value) {
    // Null gives an empty list, so a sale without "det" prints no item rows and a count of zero.
    std::vector<const Json*> out;
    if (value.is_array()) {
        for (const Json& element : value) {
            out.push_back(&element);
        }
    } else if (!value.is_null()) {
        // Any other single value, usually one map, becomes a one-element list.
        out.push_back(&value);
    }
    return out;
}

Bytes layOut(const Json& document, const DateTime& printedAt, PaperSize paper) {
    const Json& root = document.contains("Cupom") ? document["Cupom"] : document;
    const Json& inf = member(root, "infCFe");
    const Json& emit = member(inf, "emit");
    const Json& dest = member(inf, "dest");
    const Json& total = member(inf, "total");

    EscPosGenerator out(profileFor(paper));
    out.loadProfile();
    alignCenter(out);
    out.text(textOr(member(emit, "company")), S1);
    out.text(cnpjMask(textOr(member(emit, "CNPJ"))), S2);
    out.text(textOr(member(emit, "full_address")), S2);
    out.text(phoneMask(textOr(member(emit, "phone"))), S2);
    alignLeft(out);
    out.rule();
    alignCenter(out);
    out.text("RECIBO SEM VALOR FISCAL", S1);
    alignLeft(out);
    out.text(consumerLine(textOr(member(dest, "CPF")), textOr(member(dest, "CNPJ"))), S3);
    out.text("Data: " + printDateText(printedAt), S3);
    out.rule();

    // Taken once so the item count printed under the table equals the rows printed.
    const std::vector<const Json*> lines = elements(member(inf, "det"));
    itemHeader(out, false);
    for (const Json* det : lines) {
        const Json& prod = member(*det, "prod");
        itemRow(out,
                {.description = textOr(member(prod, "xProd")),
                 .quantity = quantityText(requireAmount(textOf(member(prod, "qCom")), "qCom")),
                 .unitPrice = moneyText(requireAmount(textOf(member(prod, "vUnCom")), "vUnCom")),
                 .discount = lineDiscountText(textOf(member(prod, "vDesc")), "vDesc"),
                 .total = moneyText(requireAmount(textOf(member(prod, "vItem")), "vItem"))},
                false);
    }
    out.rule();

    // The row count is scaled by 100 before formatting: three rows pass 300.
    totalsRow(out, "QTD DE ITENS", S3, quantityText(static_cast<std::int64_t>(lines.size()) * 100),
              S6);
    totalsRow(out, "SUBTOTAL", S4,
              moneyText(requireAmount(textOf(member(total, "vProd")), "total/vProd")), S5);
    totalsRow(out, "DESCONTO", S3,
              moneyText(requireAmount(textOf(member(total, "vDesc")), "total/vDesc")), S6);
    totalsRow(out, "TOTAL", S4, moneyText(requireAmount(textOf(member(total, "vNF")), "total/vNF")),
              S5);
    out.rule();

    // The whole payments block, rule included, is skipped when infCFe has no "pgto" key. A "pgto"
    // that is present but null still prints the heading and the rule with no rows.
    if (inf.is_object() && inf.contains("pgto")) {
        totalsRow(out, "FORMAS DE PAGAMENTO", S4, "VALOR PAGO", S5);
        for (const Json* mp : elements(member(member(inf, "pgto"), "MP"))) {
            totalsRow(out, textOr(member(*mp, "cMP")), S3,
                      moneyText(requireAmount(textOf(member(*mp, "vMP")), "pgto/MP/vMP")), S6);
            // A card payment's instalments, brand and NSU under its line.
            if (const auto card = textOf(member(*mp, "card")); card && !card->empty()) {
                out.row({{"  " + *card, 12, S3}});
            }
        }
        // The change the customer got, after what was paid.
        if (const auto change = textOf(member(member(inf, "pgto"), "vTroco"))) {
            totalsRow(out, "TROCO", S3, moneyText(requireAmount(change, "pgto/vTroco")), S6);
        }
        out.rule();
    }

    out.row({{"SIMPLES CONFERENCIA", 12, S7}});
    out.row({{"SEM VALOR FISCAL", 12, S7}});
    alignCenter(out);
    out.cut();
    out.reset();
    return out.take();
}

} // namespace

// Only ReceiptError is caught; any other exception leaves bufferDanfe unchanged.
std::expected<Bytes, std::string> CupomPrinter::bufferDanfe(const Json& cupom,
                                                            const DateTime& printedAt) const {
    try {
        return layOut(cupom, printedAt, paper_);
    } catch (const ReceiptError& error) {
        return std::unexpected(std::string(error.what()));
    }
}

} // namespace pdv::core::print
