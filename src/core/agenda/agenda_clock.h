#pragma once

#include "core/text/date_time.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace pdv::core {

// The appointment screens show the backend's times three hours earlier than it stores them (its
// UTC instants as Brasília wall-clock time). The calendar keeps that same clock for "today" and
// "now", so its days, its selected slot and its entries always agree, whatever zone the machine
// is set to.
inline constexpr std::int64_t kCalendarShiftSeconds = -3 * 3600;

// Seconds since 1970-01-01T00:00 of the fields as they are (no zone applied), and back.
std::int64_t fieldSeconds(const DateTime& value);
DateTime fromFieldSeconds(std::int64_t seconds);

// Days since 1970-01-01 of the value's date; the date of a day number (at midnight).
std::int64_t dayNumber(const DateTime& value);
DateTime dateOfDay(std::int64_t day);
// 0 = Sunday ... 6 = Saturday.
int weekdayOf(std::int64_t day);

// The value at another time of day (seconds and fraction cleared).
DateTime atTime(const DateTime& date, int hour, int minute);

// The moment the appointment screens compare against, and the machine's offset from UTC (a backend
// time written without a zone is the machine's local time).
struct AgendaClock {
    std::int64_t nowUtcSeconds = 0;
    int localOffsetSeconds = 0;

    // Now on the calendar's clock (wall-clock fields, not UTC).
    DateTime calendarNow() const;
};

// A backend ISO-8601 text as seconds since the epoch in UTC; nullopt when it cannot be read.
std::optional<std::int64_t> instantOf(std::string_view iso, int localOffsetSeconds);

// A backend ISO-8601 text read as a date and time, minus three hours: the wall-clock time the
// calendar, the details and the form show. nullopt when it cannot be read.
std::optional<DateTime> calendarTimeOf(std::string_view iso);

} // namespace pdv::core
