#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kavrin::satemu {

// The last CF-e the device issued: what a cancellation must match and what its cancel CF-e
// repeats.
struct LastSale {
    std::string accessKey;
    std::int64_t issuedAt = 0; // seconds since the epoch
    std::string total;         // vCFe
    std::string buyerElement;  // "CPF", "CNPJ" or empty
    std::string buyerDocument;
    bool cancelled = false;
};

// What the device remembers between calls: the number of the last CF-e (sale or cancellation)
// and the last sale.
struct EmulatorState {
    int lastCfeNumber = 0;
    std::optional<LastSale> lastSale;

    // The nCFe the next CF-e takes (after 999999 the count starts again at 1).
    int followingCfeNumber() const;
};

// The state as JSON text, and back; unreadable text gives a fresh state.
std::string stateToText(const EmulatorState& state);
EmulatorState stateFromText(const std::string& text);

} // namespace kavrin::satemu
