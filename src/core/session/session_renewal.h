#pragma once

#include "core/models/company.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace pdv::core {

// What follows a sign-in over the shell after the session ended (the sign-in wrote the user, the
// default unit and the user's units to the session).
enum class RenewalStep {
    KeepShell,       // the same operator in the same unit: the shell, its screen and cart stay
    SwitchBackFirst, // the same operator, signed in to the default unit: back to the unit they
                     // were in, then the shell stays
    ChooseUnit,      // another operator (or the unit is no longer theirs) with several units
    FreshShell,      // another operator (or the unit is no longer theirs): a new shell
};

RenewalStep renewalStep(std::optional<std::int64_t> previousOperator,
                        std::optional<std::int64_t> previousUnit,
                        std::optional<std::int64_t> signedOperator,
                        std::optional<std::int64_t> signedUnit,
                        const std::vector<Company>& companies);

} // namespace pdv::core
