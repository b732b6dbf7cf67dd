#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pdv::sandbox {

// The 44-digit access key of an NF-e/NFC-e (layout 4.00): cUF(2) AAMM(4) CNPJ(14) mod(2)
// serie(3) nNF(9) tpEmis(1) cNF(8) cDV(1).
struct AccessKeyParts {
    int stateCode = 35; // cUF (IBGE code of the state)
    int year = 0;       // four digits; the key keeps the last two
    int month = 0;
    std::string cnpj; // 14 digits
    int model = 65;   // 65 = NFC-e
    int serie = 1;
    long long number = 0;   // nNF, up to 9 digits
    int emissionType = 1;   // tpEmis
    std::string randomCode; // cNF, 8 digits
};

// The check digit (mod 11, weights 2 to 9 from the right; results 10 and 11 give 0) of the
// first 43 digits; nothing when the text is not 43 digits.
std::optional<char> accessKeyCheckDigit(std::string_view first43);
// The whole key; nothing when a part does not fit its width.
std::optional<std::string> buildAccessKey(const AccessKeyParts& parts);
bool isValidAccessKey(std::string_view key);

} // namespace pdv::sandbox
