#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// What the operator sees of an appointment's state: the calendar colour and the details badge.
// "ATRASADO" is not stored: it is a scheduled appointment whose start has passed.
enum class AppointmentLook {
    Late,      // red "ATRASADO"
    Scheduled, // blue "AGENDADO"
    Confirmed, // green "CONFIRMADO"
};

// "CONFIRMED" is confirmed; "SCHEDULED" is late once its start has passed; anything else
// (including no status) shows as scheduled. The calendar leaves "CANCELED" out before asking.
AppointmentLook appointmentLook(const std::optional<std::string>& status, bool startHasPassed);

std::string_view badgeText(AppointmentLook look);

bool isCanceled(const std::optional<std::string>& status);
bool isConfirmed(const std::optional<std::string>& status);

} // namespace pdv::core
