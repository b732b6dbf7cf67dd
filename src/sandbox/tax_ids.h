#pragma once

#include <string>
#include <string_view>

namespace pdv::sandbox {

// Check digits of Brazilian identifiers, used to make demonstration data that validates.
// Each takes the digits without their check digits and gives the whole number.
std::string cpfWithCheckDigits(std::string_view nineDigits);
std::string cnpjWithCheckDigits(std::string_view twelveDigits);
std::string ean13WithCheckDigit(std::string_view twelveDigits);

// Digits only.
std::string digitsOf(std::string_view text);

} // namespace pdv::sandbox
