#pragma once

#include "core/json.h"
#include "sandbox/sandbox_state.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::sandbox {

// A customer as the form sends it (ids of 0 mean "none").
struct CustomerInput {
    std::string contributorType;
    std::string shortName;
    std::string fullName;
    std::string federalTaxId; // digits only, 11 or 14, or empty
    std::string phone;
    std::string email;
    std::optional<std::int64_t> cityId;
    std::optional<std::int64_t> stateId;
    std::string address;
    std::string zip;
    std::string neighborhood;
    std::string addressNumber;
    std::string complement;
    std::optional<std::int64_t> channelId;
    std::string birthdate; // yyyy-MM-dd or empty
};

CustomerInput customerInputFromJson(Database& db, const core::Json& body);
std::int64_t insertCustomer(Database& db, std::int64_t companyId, const CustomerInput& input,
                            std::int64_t now);
void updateCustomer(Database& db, std::int64_t companyId, std::int64_t id,
                    const CustomerInput& input, std::int64_t now);

core::Json customerJson(Database& db, std::int64_t companyId, std::int64_t id);
// The customer with the summaries of the unit's sales made for them.
core::Json customerDetailsJson(SandboxState& state, std::int64_t companyId, std::int64_t id);
// Name, e-mail, phone or tax id (digits) containing the search text.
std::vector<std::int64_t> searchCustomers(Database& db, std::int64_t companyId,
                                          const std::string& search);

} // namespace pdv::sandbox
