/*
 * Converts between calendar fields and plain counts of seconds or days from 1970-01-01, and
 * applies the calendar's three-hour shift to the current moment and to backend ISO-8601 texts.
 */
#include "core/agenda/agenda_clock.h"

namespace pdv::core {

std::int64_t fieldSeconds(const DateTime& value) {
    // Example: 1970-01-02 10:00:00 gives 1 × 86400 + 36000 = 122400.
    return daysFromCivil(value.year, value.month, value.day) * 86400 + value.hour * 3600 +
           value.minute * 60 + value.second;
}

DateTime fromFieldSeconds(std::int64_t seconds) {
    return addSeconds(DateTime{}, seconds);
}

std::int64_t dayNumber(const DateTime& value) {
    return daysFromCivil(value.year, value.month, value.day);
}

DateTime dateOfDay(std::int64_t day) {
    DateTime out;
    civilFromDays(day, out.year, out.month, out.day);
    return out;
}

int weekdayOf(std::int64_t day) {
    // 1970-01-01 was a Thursday.
    const std::int64_t shifted = (day + 4) % 7;
    // In C++ `%` keeps the sign of a negative day: day -5 gives -1, which becomes 6 (Saturday),
    // while day 0 gives 4 (Thursday).
    return int(shifted < 0 ? shifted + 7 : shifted);
}

DateTime atTime(const DateTime& date, int hour, int minute) {
    DateTime out = date;
    out.hour = hour;
    out.minute = minute;
    out.second = 0;
    out.microsecond = 0;
    return out;
}

DateTime AgendaClock::calendarNow() const {
    return fromFieldSeconds(nowUtcSeconds + kCalendarShiftSeconds);
}

std::optional<std::int64_t> instantOf(std::string_view iso, int localOffsetSeconds) {
    const auto value = readIso8601(iso);
    if (!value)
        return std::nullopt;
    // A zoned text is already UTC; otherwise the local offset is taken off, so 10:00 with an
    // offset of -10800 gives 13:00 UTC.
    return fieldSeconds(*value) - (value->utc ? 0 : localOffsetSeconds);
}

std::optional<DateTime> calendarTimeOf(std::string_view iso) {
    auto value = readIso8601(iso);
    if (!value)
        return std::nullopt;
    DateTime shifted = addSeconds(*value, kCalendarShiftSeconds);
    // Cleared so the result reads as wall-clock fields and not as a UTC instant.
    shifted.utc = false;
    return shifted;
}

} // namespace pdv::core
