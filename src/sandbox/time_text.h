#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pdv::sandbox {

// Instants are milliseconds since the epoch. The business clock is the machine's local time
// zone, as a backend installed beside its counters would keep it.
std::int64_t nowMs();

// "2024-03-05T14:22:31.123-03:00": local wall-clock time with its offset.
std::string localIso(std::int64_t ms);
// "2024-03-05T17:22:31.123Z".
std::string utcIso(std::int64_t ms);
// "2024-03-05".
std::string localDate(std::int64_t ms);

// The local midnight that starts the day holding the instant.
std::int64_t localDayStart(std::int64_t ms);
// Local midnight of a calendar day, plus whole days (negative to go back).
std::int64_t localDayStartOffset(std::int64_t ms, int days);

// A day as clients send it in queries: "2024-03-05 00:00:00.000", "2024-03-05" or ISO; only the
// date counts. Gives the local midnight that starts it.
std::optional<std::int64_t> parseQueryDay(std::string_view text);

// ISO-8601 date-time: "2024-03-05T14:00:00", optional fraction, optional "Z" or "+hh:mm" /
// "-hh:mm". Without a zone the text is local wall-clock time.
std::optional<std::int64_t> parseIsoDateTime(std::string_view text);

// "dd/MM/yyyy" or "yyyy-MM-dd" to "yyyy-MM-dd"; empty stays empty; anything else is refused.
std::optional<std::string> normaliseBirthdate(std::string_view text);

} // namespace pdv::sandbox

namespace pdv::sandbox {
// "05/03/2024 14:00" in local time, for texts meant for people.
std::string localDisplay(std::int64_t ms);
} // namespace pdv::sandbox
