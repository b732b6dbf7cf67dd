/*
 * Applies the form's digit masks to typed or stored text and places the caret by digit count, so a
 * masked field keeps its punctuation in step with its digits.
 */
#include "core/customers/input_mask.h"

#include "core/text/number_text.h"

namespace pdv::core {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string applyMask(std::string_view mask, std::string_view typed) {
    const std::string digits = digitsOnly(typed);
    std::string out;
    std::string pending; // the mask's own characters waiting for the next digit
    std::size_t next = 0;
    for (char place : mask) {
        // Stopping once the digits run out leaves the mask's next characters unwritten: under the
        // CPF mask, "123" ends before the ".".
        if (next == digits.size())
            break;
        if (place == '#') {
            out += pending;
            pending.clear();
            out.push_back(digits[next++]);
        } else {
            pending.push_back(place);
        }
    }
    return out;
}

std::size_t caretAfterDigits(std::string_view masked, std::size_t digits) {
    if (digits == 0)
        return 0;
    std::size_t seen = 0;
    for (std::size_t i = 0; i < masked.size(); ++i) {
        // Counts digits only. Under the CPF mask, 4 digits in "123.4" put the caret at 5, past the
        // ".".
        if (isDigit(masked[i]) && ++seen == digits)
            return i + 1;
    }
    return masked.size();
}

std::string_view taxIdMask(std::string_view personType) {
    return personType == personContact ? masks::cpf : masks::cnpj;
}

std::string taxIdDisplay(std::string_view stored) {
    if (stored.empty())
        return {};
    return applyMask(digitsOnly(stored).size() == 11 ? masks::cpf : masks::cnpj, stored);
}

std::string postalCodeDisplay(std::string_view stored) {
    return stored.size() == 8 ? applyMask(masks::postalCode, stored) : std::string(stored);
}

} // namespace pdv::core
