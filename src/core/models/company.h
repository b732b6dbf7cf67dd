#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A company unit with its fiscal settings. Held in memory only: it carries the NFC-e security
// code, the SAT activation code and signature, so it never reaches a file.
struct Company {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> envId;
    std::optional<std::int64_t> cscId;
    std::optional<std::string> name;
    std::optional<std::string> satSignAc;
    std::optional<std::string> federalTaxId;
    std::optional<std::string> stateTaxId;
    std::optional<std::string> printerModel;
    std::optional<std::string> cscToken;
    std::optional<std::string> satActivationCode;
    std::optional<std::string> satModel;
    std::optional<std::string> primaryColor;
    std::optional<std::string> logoUrl;
    std::optional<std::string> phoneNumber;
    std::optional<std::string> address;
    std::optional<std::string> neighborhood;
    std::optional<std::string> number;
    std::optional<std::string> state;
    std::optional<std::string> city;
    std::optional<bool> nfeActivated;
    std::optional<bool> autoIssue;
    std::optional<bool> isUsingSat;

    // Throws ConversionError on a value of a type that is not accepted.
    static Company fromJson(const Json& json);

    bool operator==(const Company&) const = default;
};

std::vector<Company> companiesFromJsonArray(const Json& list);

} // namespace pdv::core
