/*
 * Keeps the emulator's memory between calls as JSON: the last nCFe and the last sale. It writes
 * keys in a stable order with two-space indents, and it reads back forgivingly, so any unreadable
 * text yields a fresh state.
 */
#include "emulator_state.h"

#include <nlohmann/json.hpp>

namespace kavrin::satemu {

int EmulatorState::followingCfeNumber() const {
    // Wraps to 1 after 999999 and for a negative stored number: 41 gives 42, 999999 gives 1, and
    // the fresh 0 gives 1.
    return lastCfeNumber >= 999999 || lastCfeNumber < 0 ? 1 : lastCfeNumber + 1;
}

std::string stateToText(const EmulatorState& state) {
    nlohmann::ordered_json json;
    json["lastCfeNumber"] = state.lastCfeNumber;
    if (state.lastSale) {
        const LastSale& sale = *state.lastSale;
        json["lastSale"] = {{"accessKey", sale.accessKey},
                            {"issuedAt", sale.issuedAt},
                            {"total", sale.total},
                            {"buyerElement", sale.buyerElement},
                            {"buyerDocument", sale.buyerDocument},
                            {"cancelled", sale.cancelled}};
    }
    return json.dump(2);
}

EmulatorState stateFromText(const std::string& text) {
    EmulatorState state;
    // With exceptions off, malformed text parses to a discarded value, which is not an object, so
    // a fresh state is returned.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return state;
    }
    try {
        state.lastCfeNumber = json.value("lastCfeNumber", 0);
        if (const auto sale = json.find("lastSale"); sale != json.end() && sale->is_object()) {
            LastSale last;
            last.accessKey = sale->value("accessKey", "");
            last.issuedAt = sale->value("issuedAt", std::int64_t{0});
            last.total = sale->value("total", "");
            last.buyerElement = sale->value("buyerElement", "");
            last.buyerDocument = sale->value("buyerDocument", "");
            last.cancelled = sale->value("cancelled", false);
            state.lastSale = last;
        }
    } catch (const nlohmann::json::exception&) {
        // value() throws when a key holds the wrong type; the whole state is then dropped, not
        // only the bad field.
        return EmulatorState{};
    }
    return state;
}

} // namespace kavrin::satemu
