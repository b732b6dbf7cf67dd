/*
 * Appends computed check digits to CPF, CNPJ and EAN-13 digit strings and strips non-digits from
 * text; inputs must be ASCII digits of the expected length.
 */
#include "sandbox/tax_ids.h"

#include <vector>

namespace pdv::sandbox {

namespace {

// Weighted sum mod 11 with the weights given, as CPF and CNPJ use it.
char mod11Digit(std::string_view digits, const std::vector<int>& weights) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * weights[i];
    // A remainder of 0 or 1 gives digit 0, otherwise 11 minus it: a sum of 100 leaves 1 and gives
    // 0, a sum of 108 leaves 9 and gives 2.
    int rest = sum % 11;
    return static_cast<char>('0' + (rest < 2 ? 0 : 11 - rest));
}

} // namespace

std::string cpfWithCheckDigits(std::string_view nineDigits) {
    std::string cpf(nineDigits);
    cpf.push_back(mod11Digit(cpf, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    // The second digit also weighs the first check digit, so it runs on the string after the first
    // push_back.
    cpf.push_back(mod11Digit(cpf, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return cpf;
}

std::string cnpjWithCheckDigits(std::string_view twelveDigits) {
    std::string cnpj(twelveDigits);
    cnpj.push_back(mod11Digit(cnpj, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    cnpj.push_back(mod11Digit(cnpj, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return cnpj;
}

std::string ean13WithCheckDigit(std::string_view twelveDigits) {
    int sum = 0;
    for (std::size_t i = 0; i < twelveDigits.size(); ++i)
        sum += (twelveDigits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    std::string code(twelveDigits);
    // Positions from the left weigh 1, 3, 1, ...; the outer % 10 turns a sum ending in 0 into
    // digit 0 rather than 10.
    code.push_back(static_cast<char>('0' + (10 - sum % 10) % 10));
    return code;
}

std::string digitsOf(std::string_view text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    return digits;
}

} // namespace pdv::sandbox
