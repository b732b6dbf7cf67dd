#pragma once

#include "core/print/text_style.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pdv::core::print {

// A run of characters printed with one emphasis and width.
struct TextSpan {
    std::string text; // UTF-8
    bool bold = false;
    bool doubleWidth = false;
};

// One printed line of a receipt, or a mark for what is not text.
struct ReceiptLine {
    enum class Kind { Text, Rule, QrCode, Cut };

    Kind kind = Kind::Text;
    Align align = Align::Left; // as set when the line started
    std::vector<TextSpan> spans;
    std::string qrContent; // Kind::QrCode only

    // The characters of the line, all spans together (UTF-8).
    std::string text() const;
    // The style of the line's first non-blank span (the style of a plain text line).
    TextStyle style() const;
};

// Reads an ESC/POS byte stream back into lines: texts with their styles, and marks for rules
// (a full line of '-'), QR codes and cuts. Unknown commands are skipped; any byte sequence,
// truncated or not, gives lines and never fails.
std::vector<ReceiptLine> decodeReceipt(std::span<const std::uint8_t> bytes,
                                       int charactersPerLine = 48);

// A plain-text picture of the lines, one per line, for previews: alignment applied within the
// line width, double-width characters spaced out, QR codes and cuts as marked lines.
std::string renderPreview(const std::vector<ReceiptLine>& lines, int charactersPerLine = 48);

} // namespace pdv::core::print
