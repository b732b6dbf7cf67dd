#pragma once

#include "core/models/register_position.h"
#include "core/print/closing_report.h"

#include <string>

namespace pdv::core::cashier {

// The closing report of a register from its position as the backend gave it, for the unit named
// `unitName`.
print::ClosingReport closingReportOf(const RegisterPosition& position, std::string unitName);

} // namespace pdv::core::cashier
