/*
 * Builds the blocks both receipt layouts share: alignment commands, the emitter header, item-table
 * rows and totals rows, all written into the caller's EscPosGenerator. Rows are laid out in
 * twelfths of the line width. requireAmount is the single point where a missing or non-numeric
 * amount becomes a ReceiptError that names its field, which the printers turn into an error text
 * instead of bytes.
 */
#include "core/print/receipt_blocks.h"

#include "core/print/escpos_commands.h"
#include "core/print/receipt_error.h"
#include "core/print/receipt_forms.h"
#include "core/text/address_text.h"
#include "core/text/tax_id.h"
#include "core/text/utf8.h"

#include <cstddef>

namespace pdv::core::print {

using namespace styles;

void alignCenter(EscPosGenerator& out) {
    out.raw({escpos::ESC, escpos::Alignment, '1'});
}

void alignLeft(EscPosGenerator& out) {
    out.raw({escpos::ESC, escpos::Alignment, '0'});
}

void emitterHeader(EscPosGenerator& out, const Emitter& emitter) {
    alignCenter(out);
    out.text(emitter.name, S1);
    // The CNPJ and the address are formatted by taxIdText and addressText before printing.
    out.text(taxIdText(emitter.cnpj), S2);
    out.text(addressText({.street = emitter.street, .number = emitter.number}), S2);
    alignLeft(out);
    out.rule();
}

// Returns the amount as the hundredths readHundredths gives; absent and unparsable texts throw
// different messages, the second quoting the bad text.
std::int64_t requireAmount(const std::optional<std::string>& text, std::string_view field) {
    if (!text) {
        throw ReceiptError("O documento não tem o valor " + std::string(field) + ".");
    }
    const auto value = readHundredths(*text);
    if (!value) {
        throw ReceiptError("O valor " + std::string(field) + " do documento não é um número: \"" +
                           *text + "\".");
    }
    return *value;
}

void itemHeader(EscPosGenerator& out, bool fiscal) {
    // The weights add up to 12: description 3, quantity 1, unit price 3, discount 2, total 3.
    out.row({{"DESCRICAO", 3, S4},
             {"QTD", 1, S1},
             {"VLUN", 3, fiscal ? S5 : S1},
             {"DESC", 2, S1},
             {"VLTOT", 3, S5}});
}

void itemRow(EscPosGenerator& out, const ItemRow& row, bool fiscal) {
    // The fiscal unit price sits against the right edge of its column, where the discount column
    // starts: one blank keeps the two amounts apart whenever the column has room for it.
    std::string unitPrice = row.unitPrice;
    // The unit price takes 3 twelfths of the line: 3 * 48 / 12 = 12 characters on 80 mm, 8 on 58
    // mm.
    const auto unitPriceChars = std::size_t(3 * out.profile().charactersPerLine / 12);
    // utf8Length counts characters, not bytes; a price already filling the column gets no blank.
    if (fiscal && utf8Length(unitPrice) < unitPriceChars)
        unitPrice.push_back(' ');
    out.row({{row.description, 3, S3},
             {row.quantity, 1, S2},
             {unitPrice, 3, fiscal ? S6 : S2},
             {row.discount, 2, S2},
             {row.total, 3, S6}});
}

std::string lineDiscountText(const std::optional<std::string>& text, std::string_view field) {
    // An absent or empty discount is not parsed; a non-empty malformed one still throws through
    // requireAmount.
    if (!text || text->empty()) {
        return "R$ 00,00";
    }
    return moneyText(requireAmount(text, field));
}

void totalsRow(EscPosGenerator& out, std::string_view label, TextStyle labelStyle,
               std::string_view value, TextStyle valueStyle) {
    // Label and value each take half the line, six of the twelve twelfths.
    out.row({{std::string(label), 6, labelStyle}, {std::string(value), 6, valueStyle}});
}

} // namespace pdv::core::print
