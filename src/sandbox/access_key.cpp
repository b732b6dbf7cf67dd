/*
 * Builds and checks 44-digit access keys. buildAccessKey checks each part's range, writes the
 * parts as 43 fixed-width digits, and appends the check digit from accessKeyCheckDigit.
 * isValidAccessKey recomputes that digit for a whole key.
 */
#include "sandbox/access_key.h"

#include <cstdio>

namespace pdv::sandbox {

namespace {

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::optional<char> accessKeyCheckDigit(std::string_view first43) {
    if (first43.size() != 43 || !allDigits(first43))
        return std::nullopt;
    int sum = 0;
    int weight = 2;
    // The weights run 2, 3, ..., 9 from the rightmost digit and then start again at 2.
    for (auto it = first43.rbegin(); it != first43.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // Remainders 0 and 1 give 11 and 10, both written as 0; a remainder of 4 gives 7.
    int digit = 11 - sum % 11;
    return static_cast<char>('0' + (digit >= 10 ? 0 : digit));
}

std::optional<std::string> buildAccessKey(const AccessKeyParts& parts) {
    // The checks keep each field within its width: the year can be any value from 2000 up, since
    // only its last two digits are written.
    if (parts.stateCode < 10 || parts.stateCode > 99 || parts.month < 1 || parts.month > 12 ||
        parts.year < 2000 || parts.cnpj.size() != 14 || !allDigits(parts.cnpj) || parts.model < 0 ||
        parts.model > 99 || parts.serie < 0 || parts.serie > 999 || parts.number < 1 ||
        parts.number > 999999999 || parts.emissionType < 1 || parts.emissionType > 9 ||
        parts.randomCode.size() != 8 || !allDigits(parts.randomCode))
        return std::nullopt;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%02d%02d%02d%s%02d%03d%09lld%d%s", parts.stateCode,
                  parts.year % 100, parts.month, parts.cnpj.c_str(), parts.model, parts.serie,
                  parts.number, parts.emissionType, parts.randomCode.c_str());
    std::string key = buffer;
    // After the checks the text is exactly 43 digits, so the check digit is always present here.
    key.push_back(*accessKeyCheckDigit(key));
    return key;
}

bool isValidAccessKey(std::string_view key) {
    // Length and digit checks come first, so the comparison sees a computed digit rather than
    // nullopt.
    return key.size() == 44 && allDigits(key) && accessKeyCheckDigit(key.substr(0, 43)) == key[43];
}

} // namespace pdv::sandbox
