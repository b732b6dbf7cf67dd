/*
 * Picks the step after a renewed sign-in from the previous and the signed-in operator and unit.
 */
#include "core/session/session_renewal.h"

#include <algorithm>

namespace pdv::core {

RenewalStep renewalStep(std::optional<std::int64_t> previousOperator,
                        std::optional<std::int64_t> previousUnit,
                        std::optional<std::int64_t> signedOperator,
                        std::optional<std::int64_t> signedUnit,
                        const std::vector<Company>& companies) {
    const RenewalStep elsewhere =
        companies.size() > 1 ? RenewalStep::ChooseUnit : RenewalStep::FreshShell;
    if (!previousOperator || previousOperator != signedOperator || !previousUnit) {
        return elsewhere;
    }
    if (previousUnit == signedUnit) {
        return RenewalStep::KeepShell;
    }
    // For previous operator 7 in unit 3 and a sign-in of 7 to unit 1: with units {1, 3} the result
    // is SwitchBackFirst; with only unit {1} it is the fallback, FreshShell.
    const bool stillTheirs = std::ranges::any_of(
        companies, [&previousUnit](const Company& company) { return company.id == previousUnit; });
    return stillTheirs ? RenewalStep::SwitchBackFirst : elsewhere;
}

} // namespace pdv::core
