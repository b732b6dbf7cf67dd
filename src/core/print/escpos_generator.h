#pragma once

#include "core/print/bytes.h"
#include "core/print/capability_profile.h"
#include "core/print/text_style.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace pdv::core::print {

// One column of a row: a text, a width in twelfths of the line and its style.
struct Column {
    std::string text; // UTF-8
    int width = 12;
    TextStyle style;
};

// Writes ESC/POS commands and texts into one byte stream for the printer described by a
// capability profile. Texts are UTF-8 and leave as ISO 8859-1 (see toPrinterText); every text
// and every row ends its line. Throws ReceiptError when a text cannot be printed.
class EscPosGenerator {
public:
    explicit EscPosGenerator(CapabilityProfile profile = defaultCapabilityProfile());

    const CapabilityProfile& profile() const { return profile_; }

    // One line of text in a style; a text longer than the line continues on the next lines,
    // broken at spaces (inside a word only when the word alone is longer than the line).
    void text(std::string_view utf8, TextStyle style);

    // One row of columns; the widths add up to at most 12. Each column is
    // width * charactersPerLine / 12 characters wide (half of that in double width); a text
    // longer than its column wraps inside it and the row grows by lines.
    void row(std::span<const Column> columns);
    void row(std::initializer_list<Column> columns) {
        row(std::span(columns.begin(), columns.size()));
    }

    // A line of '-' across the paper.
    void rule();

    // Five line feeds, then a full cut (GS V 0).
    void cut();

    // Sends the profile's code table (ESC t n) and font (ESC M n), so the receipt's accents
    // print right even on a printer that has just been switched on.
    void loadProfile();

    // ESC @, then the profile's code table and font.
    void reset();

    // A QR code of the content: module size 4, error correction L, store, print. An empty
    // content prints nothing.
    void qrCode(std::string_view utf8);

    void raw(std::span<const std::uint8_t> bytes);
    void raw(std::initializer_list<std::uint8_t> bytes) {
        raw(std::span(bytes.begin(), bytes.size()));
    }

    const Bytes& bytes() const { return out_; }
    Bytes take() { return std::move(out_); }

private:
    void put(std::uint8_t byte) { out_.push_back(byte); }
    void put(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void alignment(Align align);
    void bold(bool on);
    void doubleWidth(bool on);

    CapabilityProfile profile_;
    Bytes out_;
};

} // namespace pdv::core::print
