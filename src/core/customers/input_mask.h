#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pdv::core {

// The masks of the customer form. In a mask "#" takes one digit; every other character is written
// by the mask itself.
namespace masks {
inline constexpr std::string_view cpf = "###.###.###-##";
inline constexpr std::string_view cnpj = "##.###.###/####-##";
inline constexpr std::string_view phone = "(##) #####-####";
inline constexpr std::string_view postalCode = "#####-###";
inline constexpr std::string_view date = "##/##/####";
} // namespace masks

// The text of a masked field after the operator typed or pasted `typed`: its digits go into the
// "#" places in order, each other character of the mask is written just before the next digit
// (so "123" stays "123" and "1234" gives "123.4" under the CPF mask, and erasing a digit never
// leaves a dangling "."), every character that is not a digit is refused, and digits beyond the
// end of the mask are dropped.
std::string applyMask(std::string_view mask, std::string_view typed);

// Where the caret goes in a masked text: just after its `digits`-th digit (0: at the start; more
// digits than the text holds: at the end).
std::size_t caretAfterDigits(std::string_view masked, std::size_t digits);

// The person types of the form: "CONTACT" (Pessoa Física) and "COMPANY" (Pessoa Jurídica).
inline constexpr std::string_view personContact = "CONTACT";
inline constexpr std::string_view personCompany = "COMPANY";

// The tax id mask of a person type: CPF for "CONTACT", CNPJ for any other.
std::string_view taxIdMask(std::string_view personType);

// A stored tax id as the form shows it: 11 digits through the CPF mask, any other through the
// CNPJ mask (empty stays empty).
std::string taxIdDisplay(std::string_view stored);

// A stored postal code as the form shows it: 8 characters through the postal-code mask, any other
// as it is.
std::string postalCodeDisplay(std::string_view stored);

} // namespace pdv::core
