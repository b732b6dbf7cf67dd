#pragma once

#include "core/print/escpos_generator.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core::print {

// The pieces both receipt layouts share.

// The bytes of ESC a 1 and ESC a 0, which the layouts write on their own between blocks.
void alignCenter(EscPosGenerator& out);
void alignLeft(EscPosGenerator& out);

// Who issued a fiscal document, as its extract's header shows them.
struct Emitter {
    std::string_view name;
    std::string_view cnpj;
    std::string_view street;
    std::string_view number;
};

// The head of every CF-e and NFC-e extract, a sale's or a cancellation's: the emitter's name, its
// CNPJ with the mask, its address on one line, centred, then a rule.
void emitterHeader(EscPosGenerator& out, const Emitter& emitter);

// Reads an amount that must be a number; throws ReceiptError naming the field when it is absent
// or not a decimal text.
std::int64_t requireAmount(const std::optional<std::string>& text, std::string_view field);

// One line of the item table, its texts already formed.
struct ItemRow {
    std::string description;
    std::string quantity;
    std::string unitPrice;
    std::string discount;
    std::string total;
};

// The item table's header row; the fiscal receipt prints "VLUN" right-aligned, the non-fiscal one
// centred.
void itemHeader(EscPosGenerator& out, bool fiscal);
void itemRow(EscPosGenerator& out, const ItemRow& row, bool fiscal);

// The money of a line's discount: "R$ 00,00" for an empty text.
std::string lineDiscountText(const std::optional<std::string>& text, std::string_view field);

// A totals row: a label and a value in two columns of six twelfths.
void totalsRow(EscPosGenerator& out, std::string_view label, TextStyle labelStyle,
               std::string_view value, TextStyle valueStyle);

} // namespace pdv::core::print
