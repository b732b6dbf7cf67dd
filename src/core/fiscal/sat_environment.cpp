/*
 * Copies the five installation SAT values from Settings into a SatEnvironment; the braces fill the
 * struct by position, so their order must match its fields.
 */
#include "core/fiscal/sat_environment.h"

#include "core/settings/settings.h"

namespace pdv::core {

SatEnvironment satEnvironmentFrom(const Settings& settings) {
    return SatEnvironment{settings.softwareHouseCnpj, settings.softwareHouseCnpjTest,
                          settings.testEmitterCnpj, settings.testEmitterIe, settings.testSignAc};
}

} // namespace pdv::core
