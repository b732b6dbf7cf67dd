#pragma once

namespace pdv::core::print {

enum class Align { Left, Center, Right };

// How one text or one column of a row prints. All receipts use normal height.
struct TextStyle {
    bool bold = false;
    Align align = Align::Left;
    bool doubleWidth = false;

    bool operator==(const TextStyle&) const = default;
};

// The seven styles of the receipts.
namespace styles {
inline constexpr TextStyle S1{.bold = true, .align = Align::Center};
inline constexpr TextStyle S2{.bold = false, .align = Align::Center};
inline constexpr TextStyle S3{.bold = false, .align = Align::Left};
inline constexpr TextStyle S4{.bold = true, .align = Align::Left};
inline constexpr TextStyle S5{.bold = true, .align = Align::Right};
inline constexpr TextStyle S6{.bold = false, .align = Align::Right};
inline constexpr TextStyle S7{.bold = true, .align = Align::Center, .doubleWidth = true};
} // namespace styles

} // namespace pdv::core::print
