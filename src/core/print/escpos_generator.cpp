/*
 * Builds an ESC/POS byte stream by appending to one buffer, out_, in call order; bytes() shows the
 * stream and take() moves it out. Each public call writes a whole unit. text and row set
 * alignment, turn emphasis and width on only around their own characters, and turn them off
 * afterwards, so no style carries into the next call. All widths come from the profile's
 * charactersPerLine: rule writes that many dashes, which decodeReceipt reads as a rule when it is
 * given the same width.
 */
#include "core/print/escpos_generator.h"

#include "core/print/column_text.h"
#include "core/print/escpos_commands.h"
#include "core/print/printer_text.h"
#include "core/print/receipt_error.h"

#include <algorithm>
#include <array>
#include <vector>

namespace pdv::core::print {

using namespace escpos;

EscPosGenerator::EscPosGenerator(CapabilityProfile profile) : profile_(profile) {
    out_.reserve(4096);
}

void EscPosGenerator::alignment(Align align) {
    // The argument is sent in its ASCII digit form, '0' to '2'.
    const std::uint8_t n = align == Align::Left ? '0' : align == Align::Center ? '1' : '2';
    raw({ESC, Alignment, n});
}

void EscPosGenerator::bold(bool on) {
    raw({ESC, Emphasis, static_cast<std::uint8_t>(on ? 1 : 0)});
}

void EscPosGenerator::doubleWidth(bool on) {
    // 16 sets the width multiplier to double with normal height, and 0 restores both.
    raw({GS, CharacterSize, static_cast<std::uint8_t>(on ? DoubleWidth : 0)});
}

void EscPosGenerator::text(std::string_view utf8, TextStyle style) {
    const std::string printable = toPrinterText(utf8);
    // Alignment is always sent, while emphasis and width are sent only when on.
    alignment(style.align);
    if (style.bold) {
        bold(true);
    }
    if (style.doubleWidth) {
        doubleWidth(true);
    }
    // A text longer than the line breaks at spaces, so a word (or a group of the access key)
    // is never split by the printer's own wrapping.
    std::size_t chars = static_cast<std::size_t>(profile_.charactersPerLine);
    // Double-width characters take two columns each, so 48 becomes 24.
    if (style.doubleWidth) {
        chars /= 2;
    }
    for (const std::string_view piece : wrapText(printable, chars)) {
        put(piece);
        put(LF);
    }
    if (style.bold) {
        bold(false);
    }
    if (style.doubleWidth) {
        doubleWidth(false);
    }
}

void EscPosGenerator::row(std::span<const Column> columns) {
    struct Laid {
        std::string printable;
        std::vector<std::string_view> lines;
        std::size_t chars;
        TextStyle style;
    };
    // At most twelve columns are allowed, since each needs at least one twelfth; laid is a fixed
    // array of that size.
    if (columns.size() > 12) {
        throw ReceiptError("Linha de colunas com larguras inválidas.");
    }
    std::array<Laid, 12> laid;
    int twelfths = 0;
    std::size_t height = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        if (column.width < 1) {
            throw ReceiptError("Linha de colunas com larguras inválidas.");
        }
        twelfths += column.width;
        // Integer division rounds down: width 4 of 48 gives 16 characters, and width 5 of 42 gives
        // 17 (210 / 12). Double width then halves the result.
        std::size_t chars =
            static_cast<std::size_t>(column.width * profile_.charactersPerLine / 12);
        if (column.style.doubleWidth) {
            chars /= 2;
        }
        // lines holds string views, so the converted text they point into is kept in the same slot
        // for the whole call.
        laid[i].printable = toPrinterText(column.text);
        laid[i].lines = wrapText(laid[i].printable, chars);
        laid[i].chars = chars;
        laid[i].style = column.style;
        // The row is as tall as its tallest column: a column that wraps to three lines makes three
        // printed lines, with empty pieces in the shorter columns.
        height = std::max(height, laid[i].lines.size());
    }
    // The sum is checked after laying out, but before any byte is written, so a rejected row
    // leaves the stream untouched.
    if (twelfths > 12) {
        throw ReceiptError("Linha de colunas com larguras inválidas.");
    }

    // Rows are placed by padding, so the line starts at the left margin; trailing blanks are
    // not sent, so a row never fills the line needlessly.
    alignment(Align::Left);
    for (std::size_t line = 0; line < height; ++line) {
        const auto pieceOf = [&](std::size_t i) {
            return line < laid[i].lines.size() ? laid[i].lines[line] : std::string_view{};
        };
        std::size_t last = 0; // one past the last column holding a character
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (pieceOf(i).find_first_not_of(' ') != std::string_view::npos) {
                last = i + 1;
            }
        }
        // Columns after the last non-blank one send nothing, so a line where every column is blank
        // is just an LF.
        for (std::size_t i = 0; i < last; ++i) {
            const std::string_view piece = pieceOf(i);
            const TextStyle& style = laid[i].style;
            const std::size_t before = leadingBlanks(piece.size(), laid[i].chars, style.align);
            if (style.bold) {
                bold(true);
            }
            if (style.doubleWidth) {
                doubleWidth(true);
            }
            // The leading blanks are written after width is set, so in double width they also take
            // two columns each, which matches the halved chars.
            out_.insert(out_.end(), before, ' ');
            if (i + 1 == last) {
                // The last column drops its trailing blanks; earlier columns are padded to their
                // full chars so the next column starts in its place.
                put(piece.substr(0, piece.find_last_not_of(' ') + 1));
            } else {
                put(piece);
                if (before + piece.size() < laid[i].chars) {
                    out_.insert(out_.end(), laid[i].chars - before - piece.size(), ' ');
                }
            }
            // Width and emphasis are switched off in the reverse order they were switched on,
            // after every column.
            if (style.doubleWidth) {
                doubleWidth(false);
            }
            if (style.bold) {
                bold(false);
            }
        }
        put(LF);
    }
}

void EscPosGenerator::rule() {
    out_.insert(out_.end(), static_cast<std::size_t>(profile_.charactersPerLine), '-');
    put(LF);
}

void EscPosGenerator::cut() {
    out_.insert(out_.end(), 5, LF);
    raw({GS, Cut, 0});
}

void EscPosGenerator::loadProfile() {
    raw({ESC, CodeTable, profile_.codeTable, ESC, Font, profile_.font});
}

void EscPosGenerator::reset() {
    // ESC @ returns the printer to its defaults, including the code table, so the profile's code
    // table and font are sent again after it.
    raw({ESC, Initialize});
    loadProfile();
}

void EscPosGenerator::qrCode(std::string_view utf8) {
    const std::string data = toPrinterText(utf8);
    if (data.empty()) {
        return;
    }
    // The cap is checked on the converted bytes, since those are what the store function carries.
    if (data.size() > QrMaxData) {
        throw ReceiptError("O conteúdo do QR Code é longo demais para ser impresso.");
    }
    raw({GS, Symbol, 'k', 3, 0, QrCn, QrModuleSize, 4});
    raw({GS, Symbol, 'k', 3, 0, QrCn, QrErrorLevel, QrLevelL});
    // The store length counts cn, fn and m along with the data: 100 bytes give 103 (pL 103, pH 0),
    // and the cap of 7089 gives 7092 (pL 180, pH 27).
    const std::size_t length = data.size() + 3;
    raw({GS, Symbol, 'k', static_cast<std::uint8_t>(length & 0xFF),
         static_cast<std::uint8_t>(length >> 8), QrCn, QrStore, '0'});
    put(data);
    raw({GS, Symbol, 'k', 3, 0, QrCn, QrPrint, '0'});
}

void EscPosGenerator::raw(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

} // namespace pdv::core::print
