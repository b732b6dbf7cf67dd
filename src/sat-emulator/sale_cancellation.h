#pragma once

#include "device_call.h"
#include "emulator_settings.h"
#include "emulator_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kavrin::satemu {

// How long after its issue the last sale may be cancelled.
inline constexpr std::int64_t cancellationWindowSeconds = 30 * 60;

// CancelarUltimaVenda: cancels only the last sale, only by its key ("CFe" + access key, also
// named by the cancel document's chCanc), only once and only within 30 minutes of its issue;
// checks the activation code and the link to the commercial application. On success gives the
// twelve-field reply with the authorised cancel CF-e in Base64; a refusal gives six fields.
std::string cancelLastSale(const EmulatorSettings& settings, EmulatorState& state,
                           const DeviceCall& call, std::string_view key, std::string_view document);

} // namespace kavrin::satemu
