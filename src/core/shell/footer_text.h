#pragma once

#include "core/models/company.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdv::core {

// The texts of the home shell's status footer.
std::string footerUserText(const std::optional<std::string>& operatorName);
// "Unidade: " and the name of the listed company whose id is `companyId`; the name is empty when
// the id is not set or no company matches.
std::string footerUnitText(const std::vector<Company>& companies,
                           const std::optional<std::int64_t>& companyId);
std::string footerConnectionText(bool connected);
std::string footerVersionText(const std::string& version);

} // namespace pdv::core
