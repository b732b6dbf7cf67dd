#pragma once

#include <cstdint>

namespace pdv::core::print::escpos {

// Control bytes of the ESC/POS command set used by the generator and read by the decoder.
inline constexpr std::uint8_t LF = 0x0A;
inline constexpr std::uint8_t ESC = 0x1B;
inline constexpr std::uint8_t GS = 0x1D;

inline constexpr std::uint8_t Initialize = '@';    // ESC @
inline constexpr std::uint8_t Alignment = 'a';     // ESC a n ('0' left, '1' centre, '2' right)
inline constexpr std::uint8_t Emphasis = 'E';      // ESC E n
inline constexpr std::uint8_t CodeTable = 't';     // ESC t n
inline constexpr std::uint8_t Font = 'M';          // ESC M n
inline constexpr std::uint8_t CharacterSize = '!'; // GS ! n (16: double width)
inline constexpr std::uint8_t Cut = 'V';           // GS V 0: full cut
inline constexpr std::uint8_t Symbol = '(';        // GS ( k pL pH cn fn ...

inline constexpr std::uint8_t QrCn = 49;         // cn of the QR code functions
inline constexpr std::uint8_t QrModuleSize = 67; // fn 167
inline constexpr std::uint8_t QrErrorLevel = 69; // fn 169
inline constexpr std::uint8_t QrStore = 80;      // fn 180
inline constexpr std::uint8_t QrPrint = 81;      // fn 181
inline constexpr std::uint8_t QrLevelL = 48;
inline constexpr std::size_t QrMaxData = 7089; // numeric capacity of version 40, the hard cap

inline constexpr std::uint8_t DoubleWidth = 16;

} // namespace pdv::core::print::escpos
