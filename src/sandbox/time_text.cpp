/*
 * Converts between epoch milliseconds and text in local time or UTC, and parses the date and
 * date-time forms clients send. Local conversions go through localtime_r and mktime with tm_isdst
 * = -1, so the machine's zone rules, daylight saving included, decide offsets; UTC goes through
 * gmtime_r and timegm. Parsers check each field's digits and ranges by hand with readInt and
 * validDate before converting, and answer std::nullopt instead of throwing.
 */
#include "sandbox/time_text.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace pdv::sandbox {

namespace {

std::tm localParts(std::int64_t ms) {
    // Floor division, so instants before the epoch land in the earlier second: -1 ms gives (-1 -
    // 999) / 1000 = -1, where -1 / 1000 would give 0.
    std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    return parts;
}

int millisOf(std::int64_t ms) {
    // Stays in 0..999 for negative instants too: -1 gives ((-1 % 1000) + 1000) % 1000 = 999,
    // matching the floored second.
    return static_cast<int>(((ms % 1000) + 1000) % 1000);
}

bool readInt(std::string_view text, std::size_t at, std::size_t count, int& out) {
    // Fails when the span runs past the end or holds a non-digit, and then leaves out untouched.
    if (at + count > text.size())
        return false;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

bool validDate(int year, int month, int day) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table holds 29 for February, so only non-leap years need the override; 1900 is not leap,
    // 2000 is.
    int limit = month == 2 && !leap ? 28 : kDays[month - 1];
    return day <= limit;
}

std::int64_t localMidnight(int year, int month, int day) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&parts)) * 1000;
}

} // namespace

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string localIso(std::int64_t ms) {
    std::tm parts = localParts(ms);
    // tm_gmtoff is seconds east of UTC: -10800 s gives -180 minutes, written as -03:00 once the
    // sign is split off.
    long offset = parts.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0)
        offset = -offset;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, millisOf(ms), sign, offset / 60, offset % 60);
    return buffer;
}

std::string utcIso(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ",
                  parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                  parts.tm_min, parts.tm_sec, millisOf(ms));
    return buffer;
}

std::string localDate(std::int64_t ms) {
    std::tm parts = localParts(ms);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday);
    return buffer;
}

std::int64_t localDayStart(std::int64_t ms) {
    return localDayStartOffset(ms, 0);
}

std::int64_t localDayStartOffset(std::int64_t ms, int days) {
    std::tm parts = localParts(ms);
    std::tm midnight{};
    midnight.tm_year = parts.tm_year;
    midnight.tm_mon = parts.tm_mon;
    // mktime normalises a tm_mday past the month's end, so day 31 plus 1 becomes the first of the
    // next month; hours stay zero, so the result is that day's local midnight.
    midnight.tm_mday = parts.tm_mday + days;
    midnight.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&midnight)) * 1000;
}

std::optional<std::int64_t> parseQueryDay(std::string_view text) {
    int year = 0, month = 0, day = 0;
    if (text.size() < 10 || text[4] != '-' || text[7] != '-' || !readInt(text, 0, 4, year) ||
        !readInt(text, 5, 2, month) || !readInt(text, 8, 2, day) || !validDate(year, month, day))
        return std::nullopt;
    return localMidnight(year, month, day);
}

std::optional<std::int64_t> parseIsoDateTime(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' ||
        (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':' ||
        !readInt(text, 0, 4, year) || !readInt(text, 5, 2, month) || !readInt(text, 8, 2, day) ||
        !readInt(text, 11, 2, hour) || !readInt(text, 14, 2, minute) ||
        !readInt(text, 17, 2, second) || !validDate(year, month, day) || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    std::size_t at = 19;
    int millis = 0;
    // Any number of fraction digits is read but only the first three count, and fewer are scaled
    // up: ".5" gives 500 ms, ".1239" gives 123.
    if (at < text.size() && text[at] == '.') {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 3)
                millis = millis * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0)
            return std::nullopt;
        for (int d = digits; d < 3; ++d)
            millis *= 10;
    }
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    if (at == text.size()) {
        parts.tm_isdst = -1;
        return static_cast<std::int64_t>(std::mktime(&parts)) * 1000 + millis;
    }
    // With a zone, the fields are read as UTC by timegm and the stated offset is then taken away:
    // "14:00:00-03:00" is 14:00 plus 3 hours, 17:00 UTC.
    std::int64_t utc = static_cast<std::int64_t>(timegm(&parts)) * 1000 + millis;
    if (text.substr(at) == "Z")
        return utc;
    int offsetHours = 0, offsetMinutes = 0;
    // The zone must be exactly a sign, two digits, a colon and two digits; "+0300" or trailing
    // text is refused.
    if (text.size() - at != 6 || (text[at] != '+' && text[at] != '-') || text[at + 3] != ':' ||
        !readInt(text, at + 1, 2, offsetHours) || !readInt(text, at + 4, 2, offsetMinutes))
        return std::nullopt;
    std::int64_t offset = (offsetHours * 60 + offsetMinutes) * 60000LL;
    return text[at] == '+' ? utc - offset : utc + offset;
}

std::optional<std::string> normaliseBirthdate(std::string_view text) {
    if (text.empty())
        return std::string();
    int year = 0, month = 0, day = 0;
    if (text.size() == 10 && text[2] == '/' && text[5] == '/' && readInt(text, 0, 2, day) &&
        readInt(text, 3, 2, month) && readInt(text, 6, 4, year) && validDate(year, month, day))
        return std::string(text.substr(6, 4)) + "-" + std::string(text.substr(3, 2)) + "-" +
               std::string(text.substr(0, 2));
    // The ISO form may carry more after the date, which is dropped.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && readInt(text, 0, 4, year) &&
        readInt(text, 5, 2, month) && readInt(text, 8, 2, day) && validDate(year, month, day))
        return std::string(text.substr(0, 10));
    return std::nullopt;
}

} // namespace pdv::sandbox

namespace pdv::sandbox {

std::string localDisplay(std::int64_t ms) {
    std::tm parts = localParts(ms);
    char buffer[64];
    // Seconds and milliseconds are left out, and the day comes first.
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d", parts.tm_mday,
                  parts.tm_mon + 1, parts.tm_year + 1900, parts.tm_hour, parts.tm_min);
    return buffer;
}

} // namespace pdv::sandbox
