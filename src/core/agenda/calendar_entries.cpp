/*
 * Turns backend users and appointments into what the calendar and the booking form show. The two
 * professional lists filter users by profile. buildCalendarEntries walks the appointments once: it
 * skips canceled ones and other professionals' ones without a word, records in leftOut those it
 * cannot draw, and packs each drawn entry's avatar, start time and customer into one subject
 * string. subjectAvatar and subjectText split that string back apart at its first blank.
 */
#include "core/agenda/calendar_entries.h"

#include "core/text/date_text.h"

#include <algorithm>

namespace pdv::core {

bool isProfessional(const Professional& user) {
    return user.profile == "PROFESSIONAL";
}

std::vector<Professional> bookableProfessionals(const std::vector<Professional>& users) {
    std::vector<Professional> list;
    for (const auto& user : users) {
        // A professional without an id is dropped here, though calendarProfessionals keeps it.
        if (isProfessional(user) && user.id)
            list.push_back(user);
    }
    return list;
}

std::vector<Professional> calendarProfessionals(const std::vector<Professional>& users) {
    std::vector<Professional> list;
    list.reserve(users.size() + 1);
    // Reserving one extra slot makes room for this id-less first item.
    list.push_back(Professional{.name = "Indiferente"});
    for (const auto& user : users) {
        if (isProfessional(user))
            list.push_back(user);
    }
    return list;
}

CalendarEntries buildCalendarEntries(const std::vector<Appointment>& appointments,
                                     const std::vector<Professional>& professionals,
                                     std::optional<std::int64_t> selectedProfessionalId,
                                     const AgendaClock& clock) {
    CalendarEntries out;
    out.entries.reserve(appointments.size());
    for (const auto& appointment : appointments) {
        if (isCanceled(appointment.status))
            continue;
        // Both ids are optional, so an appointment without a professional id matches the first
        // listed professional that also has none.
        const auto professional =
            std::ranges::find_if(professionals, [&](const Professional& candidate) {
                return candidate.id == appointment.professionalId;
            });
        const bool found = professional != professionals.end();
        // While filtering, an appointment whose professional is not found is skipped here without
        // being logged in leftOut.
        if (selectedProfessionalId && (!found || professional->id != selectedProfessionalId))
            continue;
        const auto leaveOut = [&](std::string reason) {
            out.leftOut.push_back({appointment.id, std::move(reason)});
        };
        if (!found) {
            leaveOut("profissional " +
                     (appointment.professionalId ? std::to_string(*appointment.professionalId)
                                                 : std::string("null")) +
                     " fora da lista");
            continue;
        }
        const std::string startText = appointment.startedAt.value_or("");
        const std::string endText = appointment.endedAt.value_or("");
        const auto start = calendarTimeOf(startText);
        // The start must read both as calendar fields and as an instant. The instant is only used
        // to compare the start with now.
        const auto startInstant = instantOf(startText, clock.localOffsetSeconds);
        if (!start || !startInstant) {
            leaveOut("início ilegível: \"" + startText + "\"");
            continue;
        }
        const auto end = calendarTimeOf(endText);
        if (!end) {
            leaveOut("fim ilegível: \"" + endText + "\"");
            continue;
        }
        CalendarEntry entry;
        entry.id = appointment.id ? std::to_string(*appointment.id) : std::string("null");
        entry.start = *start;
        entry.end = *end;
        // The look depends on whether the start instant is already before the current time.
        entry.look = appointmentLook(appointment.status, *startInstant < clock.nowUtcSeconds);
        // Without an avatar address the subject begins with a blank, so subjectAvatar later
        // returns empty.
        entry.subject = professional->avatarUrl.value_or("") + " " + timeText(*start) + " - " +
                        appointment.customerName.value_or("");
        out.entries.push_back(std::move(entry));
    }
    return out;
}

std::string_view subjectAvatar(std::string_view subject) {
    // When there is no blank, find returns npos and the whole subject is taken as the first word.
    const auto word = subject.substr(0, subject.find(' '));
    return word.starts_with("http") ? word : std::string_view();
}

std::string_view subjectText(std::string_view subject) {
    const auto blank = subject.find(' ');
    // The result keeps the leading blank. Given "url 09:00 - customer", it returns " 09:00 -
    // customer".
    return blank == std::string_view::npos ? std::string_view() : subject.substr(blank);
}

} // namespace pdv::core
