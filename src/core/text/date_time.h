#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace pdv::core {

// A calendar date and wall-clock time, in local time or in UTC. Kept as fields so that reading and
// writing the backend's forms never depends on the machine's time zone; the application converts
// with the platform clock where it must.
struct DateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int microsecond = 0; // 0..999999
    bool utc = false;

    bool operator==(const DateTime&) const = default;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);

// Shifts the fields by a number of seconds (carrying across days, months and years).
DateTime addSeconds(const DateTime& value, std::int64_t seconds);

bool isValidDate(int year, int month, int day);

// The backend's "yyyy-MM-ddTHH:mm:ss.SSSZ" form: the fields up to the fraction as local wall-clock
// time; whatever follows the fraction (an offset, Z, anything) is ignored. nullopt when the text
// does not match up to the fraction.
std::optional<DateTime> readBackendTimestamp(std::string_view text);

// ISO-8601: "yyyy-MM-dd", optionally followed by "T" or a space and "HH:mm[:ss[.fraction]]", and
// optionally a zone: "Z" or an offset (+hh:mm, +hhmm, +hh). With a zone the result is that instant
// in UTC; without, local time.
std::optional<DateTime> readIso8601(std::string_view text);

} // namespace pdv::core
