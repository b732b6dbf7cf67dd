#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pdv::core {

// The barcode reader of the sale screen: which keystrokes make a code and which belong to what a
// person types. A scanner is a keyboard that types a whole code within a few milliseconds and ends
// it with Enter; the rule tells the two apart by the keystrokes' timestamps (milliseconds) alone.
//
// Where the keystroke goes decides the rule:
// - Screen: the focus is not in a text field (the sale screen, its table, a button, a dialog
//   without a field). Characters arriving within barcodeBufferMs of each other gather into one
//   code; a longer gap starts a new one. Enter ends the code. Nobody types text there, so the
//   gathered characters are taken; "+" and "-" (the quantity keys) and the space bar (which
//   presses a focused button) are left alone unless a code is being gathered.
// - TextField: the focus is in a text field (a dialog's search or amount field). Nothing a person
//   types there may be lost, so the reader takes a code only from a scanner burst: at least
//   scannerMinimumLength characters, each within scannerKeyGapMs of the one before, ended by Enter
//   within scannerKeyGapMs too. Characters are held back while they may still be such a burst and
//   handed to the field, in order, as soon as they cannot be (a slower key, any other key, an
//   Enter after too few or too slow characters, or scannerHoldMs without a key).
inline constexpr std::int64_t barcodeBufferMs = 200;
inline constexpr std::int64_t scannerKeyGapMs = 40;
inline constexpr std::size_t scannerMinimumLength = 4;
// How long a held character waits for the next one before it goes to the field.
inline constexpr std::int64_t scannerHoldMs = scannerKeyGapMs + 10;

enum class KeyPlace { Screen, TextField };

struct KeyAction {
    enum class Kind {
        Pass, // the keystroke goes on to its widget
        Take, // the reader keeps it (a character of a code gathered on the screen)
        Hold, // the reader holds it back: it may be part of a scanner burst
        Code, // a code is complete (the Enter is kept by the reader)
    };
    Kind kind = Kind::Pass;
    // The characters held back so far must first go to the field they were typed into, in order.
    bool releaseHeld = false;
    // Kind::Code: the code as read (may be empty: an Enter with nothing gathered on the screen).
    std::string code;

    bool operator==(const KeyAction&) const = default;
};

class BarcodeKeyRule {
public:
    // A printable character (its text, UTF-8). Control characters never come here.
    KeyAction character(KeyPlace place, std::string_view text, std::int64_t timestamp);
    // Enter or Return. On the screen an Enter with no fresh code gives an empty code when
    // `emptyEnterIsCode` (nothing else would take it there), else it passes on (to a focused
    // button, to a dialog).
    KeyAction enter(KeyPlace place, std::int64_t timestamp, bool emptyEnterIsCode);
    // Any other key (Backspace, arrows, function keys, a key with Ctrl or Alt), a move of the
    // focus, or the screen being hidden: what is held goes to its field, what is gathered is
    // dropped.
    KeyAction interrupt();
    // scannerHoldMs passed without a key: what is held goes to its field.
    KeyAction timeout();

    std::size_t heldCount() const { return heldCharacters_; }
    bool isGathering(std::int64_t timestamp) const;

private:
    KeyAction releaseAndPass();

    std::string gathered_;
    std::int64_t lastGathered_ = 0;
    std::string held_;
    std::size_t heldCharacters_ = 0;
    std::int64_t lastHeld_ = 0;
};

} // namespace pdv::core
