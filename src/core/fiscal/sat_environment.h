#pragma once

#include "core/models/company.h"

#include <string>

namespace pdv::core {

// The five SAT values fixed per installation (application settings, never the company record).
struct SatEnvironment {
    std::string softwareHouseCnpj = "11222333000181";
    std::string softwareHouseCnpjTest = "16716114000172";
    std::string testEmitterCnpj = "08427847000169";
    std::string testEmitterIe = "111111111111";
    std::string testSignAc = "SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT";
};

// A company's fiscal environment: env_id 1 is production, every other value (absent included)
// the test environment.
inline bool isProduction(const Company& company) {
    return company.envId == 1;
}

} // namespace pdv::core

namespace pdv::core {

struct Settings;

// The five values as the installation settings give them.
SatEnvironment satEnvironmentFrom(const Settings& settings);

} // namespace pdv::core
