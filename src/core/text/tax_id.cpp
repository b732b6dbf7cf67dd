/*
 * Formats and checks CPF and CNPJ numbers by their digits alone. taxIdText picks the mask by digit
 * count. Both validators reject wrong lengths and numbers made of one repeated digit. They then
 * compare the last two digits with modulo-11 check digits computed from the digits before them.
 */
#include "core/text/tax_id.h"

#include "core/text/number_text.h"

#include <algorithm>
#include <cstddef>
#include <span>

namespace pdv::core {

namespace {

// Each '#' takes the next digit with no bounds check, so the caller must pass exactly as many
// digits as the mask has '#'.
std::string maskedDigits(const std::string& digits, std::string_view mask) {
    std::string out;
    std::size_t next = 0;
    for (const char place : mask)
        out.push_back(place == '#' ? digits[next++] : place);
    return out;
}

// The check digit over `digits` with the weights given, by the modulo-11 rule both numbers use.
int checkDigit(std::string_view digits, std::span<const int> weights) {
    int sum = 0;
    // Only the first weights.size() digits count, so the shorter table covers the digits before
    // the first check digit and the longer one includes it.
    for (std::size_t at = 0; at < weights.size(); ++at)
        sum += (digits[at] - '0') * weights[at];
    const int rest = sum % 11;
    // Remainders 0 and 1 give 0; a sum of 105 leaves 6 and gives 5.
    return rest < 2 ? 0 : 11 - rest;
}

bool allTheSame(const std::string& digits) {
    // Called only after the length check, so front() exists.
    return std::all_of(digits.begin(), digits.end(), [&](char d) { return d == digits.front(); });
}

} // namespace

std::string taxIdText(std::string_view taxId) {
    const std::string digits = digitsOnly(taxId);
    if (digits.size() == 11)
        return maskedDigits(digits, "###.###.###-##");
    if (digits.size() == 14)
        return maskedDigits(digits, "##.###.###/####-##");
    // Any other digit count returns the input exactly as given, mask characters and all.
    return std::string(taxId);
}

bool isValidCpf(std::string_view cpf) {
    const std::string digits = digitsOnly(cpf);
    if (digits.size() != 11 || allTheSame(digits))
        return false;
    static constexpr int first[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(digits, first) == digits[9] - '0' &&
           checkDigit(digits, second) == digits[10] - '0';
}

bool isValidCnpj(std::string_view cnpj) {
    const std::string digits = digitsOnly(cnpj);
    if (digits.size() != 14 || allTheSame(digits))
        return false;
    static constexpr int first[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int second[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return checkDigit(digits, first) == digits[12] - '0' &&
           checkDigit(digits, second) == digits[13] - '0';
}

} // namespace pdv::core
