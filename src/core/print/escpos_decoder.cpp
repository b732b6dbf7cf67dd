/*
 * Turns an ESC/POS byte stream back into receipt lines and draws them as plain text. decodeReceipt
 * runs one Decoder over the bytes. The Decoder reads byte by byte: ESC and GS commands change its
 * alignment, emphasis and width state or have their arguments skipped, and printable bytes join
 * the current line. A line feed closes the line. A line of exactly the line width in dashes
 * becomes a rule, and cuts and QR prints become mark lines. renderPreview then spaces out
 * double-width text, wraps each text line at the width and pads it to its alignment.
 */
#include "core/print/escpos_decoder.h"

#include "core/print/escpos_commands.h"
#include "core/print/printer_text.h"
#include "core/text/utf8.h"

#include <algorithm>

namespace pdv::core::print {

using namespace escpos;

// The spans are joined in order with no separator, so emphasis and width boundaries disappear;
// endLine uses this to spot rules.
std::string ReceiptLine::text() const {
    std::string out;
    for (const TextSpan& span : spans) {
        out += span.text;
    }
    return out;
}

// Leading blank spans are passed over so padding does not decide the style; a line with no spans,
// or with only blanks, gets default emphasis and width with the line's own alignment.
TextStyle ReceiptLine::style() const {
    for (const TextSpan& span : spans) {
        if (span.text.find_first_not_of(' ') != std::string::npos) {
            return {.bold = span.bold, .align = align, .doubleWidth = span.doubleWidth};
        }
    }
    return {.align = align};
}

namespace {

// Holds the read position and the printer state that commands change: alignment, emphasis, width
// and the last stored QR data. This state carries over line ends, and only ESC @ clears the style
// fields.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> bytes, int charactersPerLine)
        : in_(bytes), width_(static_cast<std::size_t>(charactersPerLine)) {}

    // Each byte is a line feed, the start of a command or a character. A tab prints as one space;
    // other control bytes and DEL are dropped. Bytes after the last LF still make a line.
    std::vector<ReceiptLine> run() {
        while (pos_ < in_.size()) {
            const std::uint8_t byte = in_[pos_++];
            if (byte == LF) {
                endLine();
            } else if (byte == ESC) {
                escape();
            } else if (byte == GS) {
                groupSeparator();
            } else if (byte == '\t') {
                character(' ');
            } else if (byte >= 0x20 && byte != 0x7F) {
                character(byte);
            }
        }
        if (lineStarted_) {
            endLine();
        }
        return std::move(lines_);
    }

private:
    // pos_ never passes the size, because take always follows a has check and skip clamps, so this
    // subtraction cannot wrap.
    bool has(std::size_t count) const { return in_.size() - pos_ >= count; }

    std::uint8_t take() { return in_[pos_++]; }

    // A length that runs past the end stops at the end, and run's loop then finishes.
    void skip(std::size_t count) { pos_ = std::min(in_.size(), pos_ + count); }

    void character(std::uint8_t byte) {
        // Alignment is captured at the first character, so an ESC a later in the same line only
        // affects the next line.
        if (!lineStarted_) {
            lineStarted_ = true;
            current_.align = align_;
        }
        // A new span opens whenever emphasis or width differs from the last span. For example,
        // bold "AB" followed by plain "C" gives two spans.
        if (current_.spans.empty() || current_.spans.back().bold != bold_ ||
            current_.spans.back().doubleWidth != doubleWidth_) {
            current_.spans.push_back({.bold = bold_, .doubleWidth = doubleWidth_});
        }
        std::string& text = current_.spans.back().text;
        // Bytes 0x80 to 0x9F are the C1 control range of ISO 8859-1 and have no glyph, so they
        // show as '?'. Every other byte is read as Latin-1 and stored as UTF-8.
        if (byte >= 0x80 && byte < 0xA0) {
            text += "?";
        } else {
            const char ch = static_cast<char>(byte);
            text += latin1ToUtf8(std::string_view(&ch, 1));
        }
    }

    void endLine() {
        // A line feed on an empty line still makes a line, with the alignment in force at the
        // feed.
        if (!lineStarted_) {
            current_.align = align_;
        }
        const std::string text = current_.text();
        // Only a line of exactly width dashes is a rule: with width 48, 48 dashes make a Rule and
        // 47 stay Text. Counting bytes is exact here because '-' is one byte.
        if (text.size() == width_ && std::ranges::all_of(text, [](char c) { return c == '-'; })) {
            current_.kind = ReceiptLine::Kind::Rule;
        }
        lines_.push_back(std::move(current_));
        current_ = {};
        lineStarted_ = false;
    }

    // Any unfinished line is closed first, so the mark comes after the text before it and never
    // merges with it.
    void mark(ReceiptLine::Kind kind, std::string qrContent = {}) {
        if (lineStarted_) {
            endLine();
        }
        lines_.push_back({.kind = kind, .align = align_, .qrContent = std::move(qrContent)});
    }

    void escape() {
        // A lone ESC at the end of the stream is ignored.
        if (!has(1)) {
            return;
        }
        const std::uint8_t command = take();
        switch (command) {
        // Only the style is cleared; the stored QR data survives.
        case Initialize:
            align_ = Align::Left;
            bold_ = false;
            doubleWidth_ = false;
            break;
        case Alignment:
            if (has(1)) {
                const std::uint8_t n = take();
                // Both the raw value and its ASCII digit are accepted: 1 or '1' is centre, 2 or
                // '2' is right, and anything else is left.
                align_ = (n == 1 || n == '1')   ? Align::Center
                         : (n == 2 || n == '2') ? Align::Right
                                                : Align::Left;
            }
            break;
        case Emphasis:
        case 'G': // double strike prints like emphasis
            if (has(1)) {
                // Only bit 0 of the argument counts.
                bold_ = (take() & 1) != 0;
            }
            break;
        case '!': // print mode: bit 3 emphasis, bit 5 double width
            if (has(1)) {
                const std::uint8_t n = take();
                bold_ = (n & 0x08) != 0;
                doubleWidth_ = (n & 0x20) != 0;
            }
            break;
        case 'd': // print and feed n lines
            if (has(1)) {
                const std::uint8_t n = take();
                // After "ABC", ESC d 3 gives the line "ABC" and then two blank lines; n = 0 ends
                // nothing.
                for (int i = 0; i < n; ++i) {
                    endLine();
                }
            }
            break;
        // Each of these takes one argument byte that changes nothing the decoder tracks, so the
        // byte is skipped rather than read as a character.
        case CodeTable:
        case Font:
        case 'R':
        case '-':
        case '3':
        case 'J':
        case 'U':
        case 'V':
        case 'c':
        case '{':
        case ' ':
            skip(1);
            break;
        case '$':
        case 'p':
            skip(command == 'p' ? 3 : 2);
            break;
        // A command not listed consumes nothing here, so any argument bytes it has are decoded as
        // characters or commands.
        default:
            break; // a command without arguments, or one we do not know
        }
    }

    void groupSeparator() {
        if (!has(1)) {
            return;
        }
        const std::uint8_t command = take();
        switch (command) {
        case CharacterSize:
            if (has(1)) {
                // Bits 4 to 6 of n hold the width multiplier, and any non-zero value means wide.
                // 16 gives 1, which is wide; 0x01 sets only the height, so the text stays normal
                // width.
                doubleWidth_ = ((take() >> 4) & 0x07) != 0;
            }
            break;
        case Cut:
            if (has(1)) {
                const std::uint8_t m = take();
                // These m values carry one more byte after m, which is skipped; GS V 0 has none.
                if (m == 65 || m == 66 || m == 97 || m == 98 || m == 103 || m == 104) {
                    skip(1);
                }
            }
            mark(ReceiptLine::Kind::Cut);
            break;
        case Symbol:
            symbol();
            break;
        case 'B':
        case 'H':
        case 'f':
        case 'h':
        case 'w':
        case 'b':
            skip(1);
            break;
        case 'L':
        case 'W':
            skip(2);
            break;
        case 'v': // raster image: m xL xH yL yH data
            // After m, xL xH give the width in bytes and yL yH the height in dots. For example, 2,
            // 0, 10, 0 skips 4 + 2 × 10 = 24 bytes. A header cut short ends decoding.
            if (has(5)) {
                skip(1);
                const std::size_t widthBytes = in_[pos_] | (in_[pos_ + 1] << 8);
                const std::size_t heightDots = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
                skip(4 + widthBytes * heightDots);
            } else {
                pos_ = in_.size();
            }
            break;
        default:
            break;
        }
    }

    // GS ( x pL pH payload: every function of the family states its length.
    void symbol() {
        // Fewer than three bytes cannot hold the function letter plus pL pH, so the rest of the
        // stream is dropped.
        if (!has(3)) {
            pos_ = in_.size();
            return;
        }
        const std::uint8_t family = take();
        // pL + 256 × pH; the has(3) before take guarantees both bytes exist.
        const std::size_t length = in_[pos_] | (in_[pos_ + 1] << 8);
        skip(2);
        const std::size_t start = pos_;
        // available is what the stream really holds of the payload, so a truncated function reads
        // only existing bytes.
        const std::size_t available = std::min(length, in_.size() - start);
        skip(length);
        // Only QR functions (family 'k', cn 49) are read; others, including module size and error
        // level, are only skipped.
        if (family != 'k' || available < 2 || in_[start] != QrCn) {
            return;
        }
        const std::uint8_t function = in_[start + 1];
        // A store payload is cn, fn and m followed by the data, hence the offset of 3: 10 data
        // bytes give a length of 13.
        if (function == QrStore && available >= 3) {
            const auto data = in_.subspan(start + 3, available - 3);
            qrData_ = latin1ToUtf8(
                std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        } else if (function == QrPrint) {
            // Print uses the last stored data, which persists across prints; a print with no store
            // before it has empty content.
            mark(ReceiptLine::Kind::QrCode, qrData_);
        }
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    std::size_t width_;
    std::vector<ReceiptLine> lines_;
    ReceiptLine current_;
    bool lineStarted_ = false;
    Align align_ = Align::Left;
    bool bold_ = false;
    bool doubleWidth_ = false;
    std::string qrData_;
};

// Number of characters of a UTF-8 text.
std::size_t characterCount(std::string_view text) {
    // Counts every byte that is not a continuation byte (10xxxxxx), which is one per character.
    return static_cast<std::size_t>(std::ranges::count_if(
        text, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A space follows each whole UTF-8 character, not each byte: "Té" gives "T é ". renderPreview
// trims the final space.
std::string spacedOut(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out.push_back(text[i]);
        const bool lastByteOfCharacter =
            i + 1 == text.size() || (static_cast<unsigned char>(text[i + 1]) & 0xC0) != 0x80;
        if (lastByteOfCharacter) {
            out.push_back(' ');
        }
    }
    return out;
}

// Pieces of at most `width` characters (UTF-8 aware); an empty text gives one empty piece.
std::vector<std::string> splitByCharacters(const std::string& text, std::size_t width) {
    // Starting with one piece makes an empty text return one empty piece.
    std::vector<std::string> pieces(1);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        // A new piece opens only at a character start, once width characters are in the current
        // piece: width 3 splits "abcdefg" into "abc", "def" and "g".
        if (startsCharacter && count == width) {
            pieces.emplace_back();
            count = 0;
        }
        if (startsCharacter) {
            ++count;
        }
        pieces.back().push_back(text[i]);
    }
    return pieces;
}

} // namespace

std::vector<ReceiptLine> decodeReceipt(std::span<const std::uint8_t> bytes, int charactersPerLine) {
    return Decoder(bytes, charactersPerLine).run();
}

std::string renderPreview(const std::vector<ReceiptLine>& lines, int charactersPerLine) {
    const auto width = static_cast<std::size_t>(charactersPerLine);
    std::string out;
    for (const ReceiptLine& line : lines) {
        switch (line.kind) {
        case ReceiptLine::Kind::Rule:
            out.append(width, '-');
            break;
        case ReceiptLine::Kind::QrCode:
            out += "[QR Code: " + line.qrContent + "]";
            break;
        case ReceiptLine::Kind::Cut:
            // 20 '=' plus the seven characters of " CORTE " plus width − 27 '=' fill exactly the
            // width: for 48 that is 20 + 7 + 21.
            out += std::string(20, '=') + " CORTE " + std::string(width - 27, '=');
            break;
        case ReceiptLine::Kind::Text: {
            std::string text;
            for (const TextSpan& span : line.spans) {
                // Double-width spans are spaced out before splitting, so each of their characters
                // takes two columns of the width.
                text += span.doubleWidth ? spacedOut(span.text) : span.text;
            }
            // A line longer than the paper continues on the next, as the printer wraps it.
            std::vector<std::string> pieces = splitByCharacters(text, width);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                std::string& piece = pieces[i];
                const std::size_t count = characterCount(piece);
                // Right alignment puts all spare room before the text, and centre puts half of it,
                // rounded down: "TOTAL" centred in 48 gets 43 / 2 = 21 spaces. A full piece gets
                // no padding.
                if (count < width && line.align != Align::Left) {
                    const std::size_t room = width - count;
                    piece.insert(0, line.align == Align::Right ? room : room / 2, ' ');
                }
                // Trimming after padding means no preview line ends in blanks.
                while (!piece.empty() && piece.back() == ' ') {
                    piece.pop_back();
                }
                out += piece;
                if (i + 1 < pieces.size()) {
                    out.push_back('\n');
                }
            }
            break;
        }
        }
        // Every entry ends with a newline; the pieces of a wrapped text line are also separated by
        // newlines.
        out.push_back('\n');
    }
    return out;
}

} // namespace pdv::core::print
