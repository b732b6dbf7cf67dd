/*
 * Implements BarcodeKeyRule's choice for each keystroke. gathered_ and lastGathered_ serve the
 * screen path, while held_, heldCharacters_ and lastHeld_ serve the text-field path. A keystroke
 * on one path clears the other path's state. The caller feeds keys in timestamp order and calls
 * timeout after scannerHoldMs. When releaseHeld is set, it delivers the held characters before
 * acting on kind.
 */
#include "core/sale/barcode_keys.h"

namespace pdv::core {

bool BarcodeKeyRule::isGathering(std::int64_t timestamp) const {
    // Example: last gathered at 1000, a key at 1200 is still gathering (at most 200 ms), one at
    // 1201 is not.
    return !gathered_.empty() && timestamp - lastGathered_ <= barcodeBufferMs;
}

KeyAction BarcodeKeyRule::releaseAndPass() {
    KeyAction action{.kind = KeyAction::Kind::Pass, .releaseHeld = heldCharacters_ > 0};
    held_.clear();
    heldCharacters_ = 0;
    return action;
}

KeyAction BarcodeKeyRule::character(KeyPlace place, std::string_view text, std::int64_t timestamp) {
    if (place == KeyPlace::Screen) {
        // A screen keystroke means the focus left the field, so the held characters are released
        // before this key is judged.
        const bool released = heldCharacters_ > 0;
        held_.clear();
        heldCharacters_ = 0;
        const bool gathering = isGathering(timestamp);
        // Inside a code, "+", "-" and blanks are taken as part of it.
        if (!gathering && (text == "+" || text == "-" || text == " "))
            return {.kind = KeyAction::Kind::Pass, .releaseHeld = released};
        // After a gap above barcodeBufferMs, the stale characters are dropped and a new code
        // starts.
        if (!gathering)
            gathered_.clear();
        gathered_ += text;
        lastGathered_ = timestamp;
        return {.kind = KeyAction::Kind::Take, .releaseHeld = released};
    }
    gathered_.clear();
    bool released = false;
    // Example: held at 1000, next key at 1041 (above 40 ms). The earlier characters are released,
    // and this one starts a new burst alone.
    if (heldCharacters_ > 0 && timestamp - lastHeld_ > scannerKeyGapMs) {
        // Too slow for a scanner: what was held is a person's typing.
        held_.clear();
        heldCharacters_ = 0;
        released = true;
    }
    held_ += text;
    ++heldCharacters_;
    lastHeld_ = timestamp;
    return {.kind = KeyAction::Kind::Hold, .releaseHeld = released};
}

KeyAction BarcodeKeyRule::enter(KeyPlace place, std::int64_t timestamp, bool emptyEnterIsCode) {
    if (place == KeyPlace::Screen) {
        auto released = heldCharacters_ > 0;
        held_.clear();
        heldCharacters_ = 0;
        if (isGathering(timestamp) || emptyEnterIsCode) {
            // Without fresh gathering, only emptyEnterIsCode leads here, and the code is then
            // empty.
            std::string code = isGathering(timestamp) ? gathered_ : std::string();
            gathered_.clear();
            return {.kind = KeyAction::Kind::Code, .releaseHeld = released, .code = code};
        }
        gathered_.clear();
        return {.kind = KeyAction::Kind::Pass, .releaseHeld = released};
    }
    gathered_.clear();
    // Example: "7891" typed at 0, 10, 20 and 30 with Enter at 70 gives the code; Enter at 71, or
    // only three characters, releases them instead.
    if (heldCharacters_ >= scannerMinimumLength && timestamp - lastHeld_ <= scannerKeyGapMs) {
        std::string code = std::move(held_);
        // A moved-from string is valid but unspecified, so clear makes it empty for the next
        // burst.
        held_.clear();
        heldCharacters_ = 0;
        return {.kind = KeyAction::Kind::Code, .code = std::move(code)};
    }
    return releaseAndPass();
}

KeyAction BarcodeKeyRule::interrupt() {
    gathered_.clear();
    // Gathered characters are dropped, while held ones go to their field.
    return releaseAndPass();
}

KeyAction BarcodeKeyRule::timeout() {
    // Gathered state is left alone here; isGathering lets it lapse by time.
    return releaseAndPass();
}

} // namespace pdv::core
