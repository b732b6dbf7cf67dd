#pragma once

#include "device_call.h"
#include "emulator_settings.h"
#include "emulator_state.h"

#include <string>
#include <string_view>

namespace kavrin::satemu {

// The largest sale document the device takes (the standard's 1500 KB).
inline constexpr std::size_t maximumDocumentSize = 1500 * 1024;

// EnviarDadosVenda: checks the activation code, the size, the well-formedness, the layout version,
// the link to the commercial application (software house CNPJ and signAC), the emitter, the lines
// and the payments; on success issues the CF-e (a new nCFe and access key, kept as the last sale)
// and gives the twelve-field reply with the authorised CF-e in Base64. A refusal gives six fields
// and leaves the state as it was.
std::string emitSale(const EmulatorSettings& settings, EmulatorState& state, const DeviceCall& call,
                     std::string_view document);

} // namespace kavrin::satemu
