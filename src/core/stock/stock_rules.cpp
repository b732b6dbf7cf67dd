/*
 * Text and input rules shared by the stock screens. lowerText folds ASCII, Latin-1 and Latin
 * Extended-A capitals to lower case over UTF-8, so nameHolds can match a typed filter anywhere in
 * a name without regard to case. The quantity and price helpers turn optional or textual model
 * values into display texts and numbers, giving "-" or 0 for what is missing or unreadable.
 * wholeNumber and trimmedText underpin checkAdjustFields and checkMaterialFields, which return one
 * Portuguese message per failing field and leave the others empty.
 */
#include "core/stock/stock_rules.h"

#include "core/text/number_text.h"
#include "core/text/quantity_text.h"
#include "core/text/utf8.h"

#include <charconv>
#include <cmath>

namespace pdv::core {

namespace {

// The next code point of a UTF-8 text at `at`, moving `at` past it; an invalid byte is taken as
// itself (so nothing is lost).
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte gives the sequence length; a continuation byte or any other invalid lead gives
    // 0.
    int length = lead < 0x80           ? 1
                 : (lead >> 5) == 0x6  ? 2
                 : (lead >> 4) == 0xE  ? 3
                 : (lead >> 3) == 0x1E ? 4
                                       : 0;
    // A sequence cut off by the end of the text is also taken as its single lead byte.
    if (length == 0 || at + std::size_t(length) > text.size()) {
        ++at;
        return lead;
    }
    // Keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F for two-byte sequences, 0x0F for three
    // and 0x07 for four.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + std::size_t(i)]);
        // A byte that is not 10xxxxxx ends the sequence early; only the lead byte is consumed, so
        // the next byte is read again on its own.
        if ((next >> 6) != 0x2) {
            ++at;
            return lead;
        }
        code = (code << 6) | (next & 0x3F);
    }
    at += std::size_t(length);
    return code;
}

char32_t lowerCodePoint(char32_t code) {
    if (code >= U'A' && code <= U'Z')
        return code + 32;
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) // À..Þ, not ×
        return code + 32;
    // Latin Extended-A: upper case at even code points, lower case right after (Ā ā ... Ž ž),
    // except the block from Ĺ to Ň and from Ź to Ž, which pair odd with even.
    if ((code >= 0x100 && code <= 0x137) || (code >= 0x14A && code <= 0x177))
        return code % 2 == 0 ? code + 1 : code;
    if ((code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E))
        return code % 2 == 1 ? code + 1 : code;
    return code;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

std::string lowerText(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const char32_t code = nextCodePoint(text, at);
        // "Ação" gives "ação": "A" folds to "a" and is re-encoded, while "ç", "ã" and "o" are
        // copied as they were.
        const char32_t folded = lowerCodePoint(code);
        if (folded == code)
            lower.append(text.substr(start, at - start)); // as it was, invalid bytes included
        else
            appendUtf8(lower, folded);
    }
    return lower;
}

bool nameHolds(const std::optional<std::string>& name, std::string_view typed) {
    // Both sides are folded. An empty filter matches every name, and a missing name matches only
    // the empty filter.
    return lowerText(name.value_or("")).find(lowerText(typed)) != std::string::npos;
}

std::string productQuantityText(const std::optional<double>& available) {
    // A missing value shows as "-"; a present one goes through quantityText.
    return available ? quantityText(*available) : std::string("-");
}

std::string materialQuantityText(const std::optional<std::int64_t>& quantity) {
    return quantity ? quantityText(double(*quantity)) : std::string("-");
}

bool materialBelowMinimum(const Material& material) {
    // Both values must be present, and equal counts are not below the minimum.
    return material.available && material.minimumQuantity &&
           *material.available < *material.minimumQuantity;
}

std::string productMinimumText(const Product&) {
    // Every product shows "-" whatever its fields.
    return "-";
}

double productPrice(const Product& product) {
    if (!product.price)
        return 0;
    const std::string& text = *product.price;
    double value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars does not accept a leading plus sign, so one is skipped here.
    if (first != last && *first == '+')
        ++first;
    const auto result = std::from_chars(first, last, value);
    // The whole text must parse: "12.50" gives 12.5, while "12,50", an empty text, "inf" and "nan"
    // give 0.
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value))
        return 0;
    return value;
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Only digits may follow an optional sign, so blanks are rejected and " 5" fails.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    // The minus is put back so from_chars parses the value with its sign: "+12" gives 12 and "-7"
    // gives -7.
    std::string number = negative ? "-" + std::string(digits) : std::string(digits);
    std::int64_t value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Too many digits for int64 set an error code and give nullopt.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        return std::nullopt;
    return value;
}

std::string trimmedText(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    return std::string(text.substr(first, last - first));
}

AdjustFieldErrors checkAdjustFields(std::string_view quantity, std::string_view reason) {
    AdjustFieldErrors errors;
    // The quantity is not trimmed, so "0", "-3" and " 5" all get the second message.
    if (quantity.empty())
        errors.quantity = "Digite a quantidade.";
    else if (const auto whole = wholeNumber(quantity); !whole || *whole <= 0)
        errors.quantity = "Digite um número inteiro maior que zero.";
    // A reason made only of blanks counts as empty.
    if (trimmedText(reason).empty())
        errors.reason = "Digite o motivo / razão.";
    return errors;
}

std::string adjustOperatorText(bool entry) {
    // The adjustment direction as text: "true" for an entry, "false" otherwise.
    return entry ? "true" : "false";
}

MaterialFieldErrors checkMaterialFields(std::string_view name, std::string_view available,
                                        std::string_view minimum) {
    MaterialFieldErrors errors;
    if (trimmedText(name).empty())
        errors.name = "O nome é obrigatório.";
    if (available.empty())
        errors.available = "A quantidade disponível é obrigatória.";
    else if (!wholeNumber(available))
        errors.available = "A quantidade disponível deve ser um número inteiro.";
    if (minimum.empty())
        errors.minimum = "A quantidade mínima é obrigatória.";
    else if (!wholeNumber(minimum))
        errors.minimum = "A quantidade mínima deve ser um número inteiro.";
    return errors;
}

} // namespace pdv::core
