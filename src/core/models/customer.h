#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// A customer of the unit, with the first phone and e-mail of its lists.
struct Customer {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> cityId;
    std::optional<std::int64_t> stateId;
    // 0 when the customer has no channel.
    std::optional<std::int64_t> channelId = 0;
    std::optional<std::string> shortName;
    // The "number" of the first phone; empty when there is none.
    std::optional<std::string> phone = std::string();
    // The "address" of the first e-mail; empty when there is none.
    std::optional<std::string> email = std::string();
    std::optional<std::string> zip;
    std::optional<std::string> address;
    std::optional<std::string> addressNumber;
    std::optional<std::string> country;
    std::optional<std::string> neighborhood;
    std::optional<std::string> gender;
    std::string birthdate;
    std::optional<std::string> complement;
    std::optional<std::string> contributorType;
    std::optional<std::string> federalTaxId; // CPF or CNPJ

    // Throws ConversionError on the first value of a type that is not accepted.
    static Customer fromJson(const Json& json);

    bool operator==(const Customer&) const = default;
};

std::vector<Customer> customersFromJsonArray(const Json& list);

} // namespace pdv::core
