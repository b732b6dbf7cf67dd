#pragma once

#include "core/agenda/agenda_clock.h"
#include "core/agenda/appointment_status.h"
#include "core/models/appointment.h"
#include "core/models/professional.h"
#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pdv::core {

// One appointment as the calendar draws it. Start and end are on the calendar's clock (the
// backend's times minus three hours).
struct CalendarEntry {
    std::string id; // the appointment id as decimal text
    DateTime start;
    DateTime end;
    AppointmentLook look = AppointmentLook::Scheduled;
    // The professional's avatar address, a blank, the start as "HH:mm", " - " and the customer
    // name. Without an address the first word is empty, so the default picture is drawn.
    std::string subject;

    bool operator==(const CalendarEntry&) const = default;
};

// An appointment the calendar could not draw, and why (for the diagnostic log).
struct LeftOutAppointment {
    std::optional<std::int64_t> id;
    std::string reason;

    bool operator==(const LeftOutAppointment&) const = default;
};

struct CalendarEntries {
    std::vector<CalendarEntry> entries;
    std::vector<LeftOutAppointment> leftOut;
};

// Whether a user attends appointments: its profile is "PROFESSIONAL" (spelt as the backend spells
// it; any other profile, or none, is not).
bool isProfessional(const Professional& user);

// The booking form's professionals: the users who attend appointments and have an id (one
// without an id cannot be booked), in the order received.
std::vector<Professional> bookableProfessionals(const std::vector<Professional>& users);

// The calendar's filter list: the pseudo-professional "Indiferente" (no id) first, then the users
// who attend appointments, in the order received.
std::vector<Professional> calendarProfessionals(const std::vector<Professional>& users);

// The entries of the appointments, in their order. "CANCELED" ones are left out; so are those of
// another professional when `selectedProfessionalId` is given. An appointment whose professional
// is not in `professionals`, or whose start or end cannot be read, is left out alone and named in
// `leftOut`: the others are still drawn.
CalendarEntries buildCalendarEntries(const std::vector<Appointment>& appointments,
                                     const std::vector<Professional>& professionals,
                                     std::optional<std::int64_t> selectedProfessionalId,
                                     const AgendaClock& clock);

// The picture an entry draws: the subject's first blank-separated word when it begins with
// "http", else empty (the default avatar).
std::string_view subjectAvatar(std::string_view subject);
// The rest of the subject after its first word (it begins with the blank).
std::string_view subjectText(std::string_view subject);

} // namespace pdv::core
