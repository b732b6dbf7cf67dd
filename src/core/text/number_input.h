#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// A field's text with its caret (an empty selection), as a character offset.
struct TextEditValue {
    std::string text;
    std::size_t caret = 0;

    bool operator==(const TextEditValue&) const = default;
};

// The amount-typing rule of every money field and of the weight field: the operator types digits
// only and the decimal comma places itself before the last two (money) or three (weight) digits.
class AmountTypingRule {
public:
    static AmountTypingRule money() { return AmountTypingRule(2); }
    static AmountTypingRule weight() { return AmountTypingRule(weightDecimals); }

    int decimals() const { return decimals_; }

    // The value to show after an edit. Only the new text counts: every character that is not an
    // ASCII digit is dropped. Money: from 2 digits on, a comma goes before the last 2 (leading
    // zeros kept, no thousands separators): "1" -> "1", "12" -> ",12", "R$ 1.234,56" -> "1234,56".
    // Weight: the digits fill the grams from the right, as a scale shows them, always with a
    // whole part and three decimals ("3" -> "0,003", "350" -> "0,350", "01500" -> "1,500"); no
    // digit but zeros leaves the field empty. The caret ends at the end.
    TextEditValue formatEditUpdate(const TextEditValue& oldValue,
                                   const TextEditValue& newValue) const;

private:
    static constexpr int weightDecimals = 3;
    explicit AmountTypingRule(int decimals) : decimals_(decimals) {}
    int decimals_;
};

// Reads back what an amount or weight field shows: blanks around it ignored, every "," taken as the
// decimal point ("1234,56" -> 1234.56, ",12" -> 0.12, "12" -> 12). nullopt for empty text, for
// anything that is not one finite decimal number ("1,2,3", "abc", "NaN", "1e999"); callers say
// what that means (the payment dialog counts it as 0).
std::optional<double> readAmountText(std::string_view text);

} // namespace pdv::core
