/*
 * Assembles the 44-digit CF-e access key: each part is reduced to its digits and fitted to a fixed
 * width, model 59 sits in the middle, and a mod-11 check digit over the first 43 digits closes it.
 */
#include "access_key.h"

namespace kavrin::satemu {

namespace {

std::string fitted(std::string_view digits, std::size_t width) {
    std::string text;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            text += c;
        }
    }
    if (text.size() > width) {
        // A longer part keeps its rightmost digits, so a 16-digit CNPJ loses its first two; a
        // shorter one is left-padded, so nCFe 42 becomes "000042".
        return text.substr(text.size() - width);
    }
    return std::string(width - text.size(), '0') + text;
}

} // namespace

int accessKeyCheckDigit(std::string_view first43Digits) {
    int sum = 0;
    int weight = 2;
    for (auto it = first43Digits.rbegin(); it != first43Digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int remainder = sum % 11;
    return remainder < 2 ? 0 : 11 - remainder;
}

std::string buildAccessKey(const AccessKeyParts& parts) {
    std::string key = fitted(parts.stateCode, 2) + fitted(parts.yearMonth, 4) +
                      fitted(parts.emitterCnpj, 14) + "59" + fitted(parts.serialNumber, 9) +
                      fitted(std::to_string(parts.cfeNumber), 6) +
                      fitted(std::to_string(parts.randomCode), 6);
    key += static_cast<char>('0' + accessKeyCheckDigit(key));
    return key;
}

} // namespace kavrin::satemu
