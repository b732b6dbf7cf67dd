#pragma once

#include <string>
#include <string_view>

namespace kavrin::satemu {

// The check digit of a CF-e access key (mod 11): the 43 digits weighted 2, 3, ... 9, 2, 3, ...
// from the right; the digit is 11 minus the remainder of the sum by 11, or 0 when the remainder
// is 0 or 1.
int accessKeyCheckDigit(std::string_view first43Digits);

struct AccessKeyParts {
    std::string stateCode;    // cUF, 2 digits
    std::string yearMonth;    // AAMM, 4 digits
    std::string emitterCnpj;  // 14 digits
    std::string serialNumber; // nserieSAT, 9 digits
    int cfeNumber = 0;        // nCFe, 6 digits
    int randomCode = 0;       // cNF, 6 digits
};

// The 44 digits: cUF, AAMM, CNPJ, model 59, nserieSAT, nCFe, cNF and the check digit. Parts that
// are too long or short are cut or left-padded with zeros to their width.
std::string buildAccessKey(const AccessKeyParts& parts);

} // namespace kavrin::satemu
