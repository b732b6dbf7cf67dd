#pragma once

#include "core/fiscal/sat_environment.h"
#include "core/json.h"
#include "core/models/company.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pdv::core::fiscal {

// The values the CF-e, cancel and Cupom documents share.

// An optional integer as decimal digits, absent when absent.
std::optional<std::string> integerText(const std::optional<std::int64_t>& value);

// ide/CNPJ and ide/signAC: the software house and its signature of the environment.
Json softwareHouseIde(const Company& company, const SatEnvironment& environment);
// emit/CNPJ and emit/IE: the company's digits in production, the test values otherwise.
Json emitterCnpj(const Company& company, const SatEnvironment& environment);
Json emitterIe(const Company& company, const SatEnvironment& environment);

// The infCFe attributes of the sale documents.
Json saleDataVersion();

} // namespace pdv::core::fiscal
