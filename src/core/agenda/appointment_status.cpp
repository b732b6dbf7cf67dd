/*
 * Maps an appointment's stored status, and whether its start has passed, to the look shown for it
 * and to its badge text.
 */
#include "core/agenda/appointment_status.h"

namespace pdv::core {

AppointmentLook appointmentLook(const std::optional<std::string>& status, bool startHasPassed) {
    // An empty optional equals no string, so a missing status falls through to Scheduled.
    if (status == "CONFIRMED")
        return AppointmentLook::Confirmed;
    if (status == "SCHEDULED" && startHasPassed)
        return AppointmentLook::Late;
    return AppointmentLook::Scheduled;
}

std::string_view badgeText(AppointmentLook look) {
    switch (look) {
    case AppointmentLook::Late:
        return "ATRASADO";
    case AppointmentLook::Scheduled:
        return "AGENDADO";
    case AppointmentLook::Confirmed:
        return "CONFIRMADO";
    }
    // Reached only for a value outside the enum's listed cases.
    return "AGENDADO";
}

bool isCanceled(const std::optional<std::string>& status) {
    return status == "CANCELED";
}

bool isConfirmed(const std::optional<std::string>& status) {
    return status == "CONFIRMED";
}

} // namespace pdv::core
