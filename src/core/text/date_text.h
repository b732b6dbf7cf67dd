#pragma once

#include "core/text/date_time.h"

#include <optional>
#include <string>
#include <string_view>

namespace pdv::core {

// Writes the fields of a date-time by a pattern: yyyy (four digits at least), MM, dd, HH, mm, ss
// (two digits), SSS (milliseconds); every other character is copied. The zone is not written.
std::string formatDateTime(const DateTime& value, std::string_view pattern);

// The screens' forms: "05/03/2024", "05/03/2024 14:22", "14:22".
std::string dateText(const DateTime& value);
std::string dateTimeText(const DateTime& value);
std::string timeText(const DateTime& value);

// The query-string form of a date: "2024-03-05 00:00:00.000", with three more digits of
// microseconds only when they are not zero ("2024-03-05 14:22:31.123456"). A UTC value gets a
// trailing "Z"; the backend's query dates are local values, which carry none.
std::string queryDateText(const DateTime& value);

// The ISO-8601 form with T of the appointment bodies: "2024-03-05T14:00:00.000", microseconds only
// when not zero; a UTC value gets a trailing "Z", a local one no zone.
std::string isoDateTimeText(const DateTime& value);

// Reads "dd/MM/yyyy" (the form a date is typed in) as a local date at midnight; nullopt when the
// text has another shape or names no real day.
std::optional<DateTime> readDateText(std::string_view text);

} // namespace pdv::core
