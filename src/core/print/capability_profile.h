#pragma once

#include <cstdint>

namespace pdv::core::print {

// What the receipt printer can do, as the generator needs it.
struct CapabilityProfile {
    int paperWidthMm = 80;
    int charactersPerLine = 48; // normal font (font A)
    // ESC t n: 16 selects WPC1252 (Windows-1252) on the common 80 mm printers. Windows-1252
    // holds every printable character of ISO 8859-1 at the same byte, so the receipts' ISO 8859-1
    // bytes print with their accents. The printers' factory table (PC437/PC850) would not.
    std::uint8_t codeTable = 16;
    std::uint8_t font = 0; // ESC M 0: font A, 12x24 dots, 48 characters on 80 mm paper
};

// The profile both receipt layouts load before each receipt: 80 mm paper.
inline CapabilityProfile defaultCapabilityProfile() {
    return {};
}

} // namespace pdv::core::print
