#include "core/sale/barcode_keys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace pdv::core;
using Kind = KeyAction::Kind;

namespace {

// Feeds "text" to the rule one character every `gap` milliseconds from `start`; gives the kinds.
std::vector<KeyAction> feed(BarcodeKeyRule& rule, KeyPlace place, const std::string& text,
                            std::int64_t start, std::int64_t gap) {
    std::vector<KeyAction> actions;
    std::int64_t at = start;
    for (char c : text) {
        actions.push_back(rule.character(place, std::string(1, c), at));
        at += gap;
    }
    return actions;
}

} // namespace

TEST(BarcodeKeys, OnTheScreenCharactersWithin200MsGatherIntoOneCode) {
    struct Case {
        const char* name;
        std::int64_t gap;
        std::int64_t enterAfter;
        std::string code;
    };
    const Case cases[] = {
        {"scanner", 3, 3, "7891020304053"},
        {"slow scanner, still within the buffer", 150, 150, "7891020304053"},
        {"exactly the buffer time", 200, 200, "7891020304053"},
        // A gap over the buffer time starts a new code: only the last character is left, and an
        // Enter after a pause finds nothing gathered.
        {"person typing slowly", 250, 100, "3"},
        {"Enter after a pause", 5, 201, ""},
    };
    for (const auto& c : cases) {
        BarcodeKeyRule rule;
        for (const auto& action : feed(rule, KeyPlace::Screen, "7891020304053", 1000, c.gap))
            EXPECT_EQ(action.kind, Kind::Take) << c.name;
        const std::int64_t last = 1000 + 12 * c.gap;
        const auto done = rule.enter(KeyPlace::Screen, last + c.enterAfter, true);
        EXPECT_EQ(done.kind, Kind::Code) << c.name;
        EXPECT_EQ(done.code, c.code) << c.name;
    }
}

TEST(BarcodeKeys, OnTheScreenAnEmptyEnterIsACodeOnlyWhereNothingElseTakesIt) {
    BarcodeKeyRule rule;
    EXPECT_EQ(rule.enter(KeyPlace::Screen, 10, true), (KeyAction{.kind = Kind::Code}));
    // A focused button or a dialog takes it.
    EXPECT_EQ(rule.enter(KeyPlace::Screen, 20, false).kind, Kind::Pass);
    // A code being gathered is a code whatever has the focus.
    rule.character(KeyPlace::Screen, "4", 30);
    const auto done = rule.enter(KeyPlace::Screen, 35, false);
    EXPECT_EQ(done.kind, Kind::Code);
    EXPECT_EQ(done.code, "4");
}

TEST(BarcodeKeys, QuantityKeysAndTheSpaceBarPassUnlessACodeIsBeingGathered) {
    BarcodeKeyRule rule;
    for (const char* key : {"+", "-", " "})
        EXPECT_EQ(rule.character(KeyPlace::Screen, key, 100).kind, Kind::Pass) << key;
    EXPECT_EQ(rule.character(KeyPlace::Screen, "A", 110).kind, Kind::Take);
    EXPECT_EQ(rule.character(KeyPlace::Screen, "-", 115).kind, Kind::Take); // Code 39 "A-1"
    EXPECT_EQ(rule.character(KeyPlace::Screen, "1", 120).kind, Kind::Take);
    EXPECT_EQ(rule.enter(KeyPlace::Screen, 125, false).code, "A-1");
    // Long after: "+" is the quantity key again.
    EXPECT_EQ(rule.character(KeyPlace::Screen, "+", 1000).kind, Kind::Pass);
}

TEST(BarcodeKeys, InATextFieldOnlyAFastBurstEndedByEnterIsACode) {
    struct Case {
        const char* name;
        std::string keys;
        std::int64_t gap;
        std::int64_t enterAfter;
        bool code;
    };
    const Case cases[] = {
        {"scanner burst", "7891020304053", 4, 4, true},
        {"slowest scanner the rule takes", "7891020304053", scannerKeyGapMs, scannerKeyGapMs, true},
        {"shortest burst", "1234", 2, 2, true},
        {"too short to be a scanner", "123", 2, 2, false},
        {"a person typing", "150,00", 120, 200, false},
        {"fast characters, Enter a moment later", "12345", 5, 300, false},
    };
    for (const auto& c : cases) {
        BarcodeKeyRule rule;
        std::int64_t at = 5000;
        bool released = false;
        for (char key : c.keys) {
            const auto action = rule.character(KeyPlace::TextField, std::string(1, key), at);
            EXPECT_EQ(action.kind, Kind::Hold) << c.name;
            released = released || action.releaseHeld;
            at += c.gap;
        }
        const auto done = rule.enter(KeyPlace::TextField, at - c.gap + c.enterAfter, false);
        if (c.code) {
            EXPECT_FALSE(released) << c.name;
            EXPECT_EQ(done.kind, Kind::Code) << c.name;
            EXPECT_EQ(done.code, c.keys) << c.name;
        } else {
            // Every character reaches the field (released on the way or with the Enter), and the
            // Enter itself goes on to it.
            EXPECT_EQ(done.kind, Kind::Pass) << c.name;
            EXPECT_TRUE(done.releaseHeld) << c.name;
        }
        EXPECT_EQ(rule.heldCount(), 0u) << c.name;
    }
}

TEST(BarcodeKeys, HeldCharactersGoBackToTheFieldAsSoonAsTheyCannotBeABurst) {
    BarcodeKeyRule rule;
    EXPECT_EQ(rule.character(KeyPlace::TextField, "a", 0),
              (KeyAction{.kind = Kind::Hold, .releaseHeld = false}));
    EXPECT_EQ(rule.character(KeyPlace::TextField, "b", 10).releaseHeld, false);
    EXPECT_EQ(rule.heldCount(), 2u);
    // A slower key: "ab" goes to the field, "c" is held in its turn.
    EXPECT_EQ(rule.character(KeyPlace::TextField, "c", 200),
              (KeyAction{.kind = Kind::Hold, .releaseHeld = true}));
    EXPECT_EQ(rule.heldCount(), 1u);
    EXPECT_EQ(rule.timeout(), (KeyAction{.kind = Kind::Pass, .releaseHeld = true}));
    EXPECT_EQ(rule.heldCount(), 0u);
    EXPECT_EQ(rule.timeout().releaseHeld, false) << "nothing left to give";

    rule.character(KeyPlace::TextField, "d", 300);
    EXPECT_EQ(rule.interrupt(), (KeyAction{.kind = Kind::Pass, .releaseHeld = true}))
        << "Backspace, an arrow or a focus change";
    // Held characters never carry over to the screen: they go back to their field first.
    rule.character(KeyPlace::TextField, "e", 400);
    EXPECT_EQ(rule.character(KeyPlace::Screen, "1", 401),
              (KeyAction{.kind = Kind::Take, .releaseHeld = true}));
}
