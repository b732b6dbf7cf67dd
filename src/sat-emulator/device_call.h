#pragma once

#include "emulator_clock.h"

#include <string_view>

namespace kavrin::satemu {

// One call into the device: its session number and activation code, the device clock, and the
// random code (cNF) of the access key it would issue.
struct DeviceCall {
    int sessionNumber = 0;
    std::string_view activationCode;
    EmulatorClock now;
    int randomCode = 0;
};

} // namespace kavrin::satemu
