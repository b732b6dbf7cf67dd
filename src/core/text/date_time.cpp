/*
 * Converts between calendar dates and a day count since 1970-01-01, and uses that count to shift
 * date-times by seconds. A small cursor reads fixed-width digit groups to parse the backend
 * timestamp form and ISO-8601 into fields. An ISO offset is folded into UTC through addSeconds.
 */
#include "core/text/date_time.h"

#include <cctype>

namespace pdv::core {

std::int64_t daysFromCivil(int year, int month, int day) {
    // Counting years from March puts the leap day at the end of the year; era is a 400-year cycle
    // of 146097 days, floored for negative years. Check with 1970-01-01: y=1969, era 4, yoe 369,
    // doy 306, doe 135080, and 4×146097 + 135080 − 719468 = 0.
    const std::int64_t y = std::int64_t(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    // This is the inverse: adding 719468 moves day 0 back to the March-based count the cycle
    // arithmetic works in. Era, year of era and day of year are then peeled off in turn.
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

bool isValidDate(int year, int month, int day) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = lengths[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= length;
}

DateTime addSeconds(const DateTime& value, std::int64_t seconds) {
    std::int64_t total = daysFromCivil(value.year, value.month, value.day) * 86400 +
                         value.hour * 3600 + value.minute * 60 + value.second + seconds;
    // The division is floored so that negative totals land on the earlier day: a total of −1 gives
    // days −1 and rest 86399, which is 23:59:59 of the day before.
    std::int64_t days = total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
    std::int64_t rest = total - days * 86400;
    // Microsecond and utc are carried over from the input unchanged.
    DateTime out = value;
    civilFromDays(days, out.year, out.month, out.day);
    out.hour = int(rest / 3600);
    out.minute = int(rest % 3600 / 60);
    out.second = int(rest % 60);
    return out;
}

namespace {

// A cursor over the text that reads fixed-width digit groups and single characters.
struct Cursor {
    std::string_view text;
    std::size_t pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return atEnd() ? '\0' : text[pos]; }
    bool take(char c) {
        if (peek() == c) {
            ++pos;
            return true;
        }
        return false;
    }
    // Exactly `count` digits are needed, and out is written only on success, so a failed read
    // leaves the field as it was.
    bool digits(int count, int& out) {
        int value = 0;
        for (int i = 0; i < count; ++i) {
            if (atEnd() || !std::isdigit(static_cast<unsigned char>(text[pos]))) {
                return false;
            }
            value = value * 10 + (text[pos++] - '0');
        }
        out = value;
        return true;
    }
    // One or more digits of a fraction of a second, kept to microseconds.
    bool fraction(int& micro) {
        int digitsRead = 0;
        int value = 0;
        while (!atEnd() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
            if (digitsRead < 6) {
                value = value * 10 + (text[pos] - '0');
            }
            ++digitsRead;
            ++pos;
        }
        if (digitsRead == 0) {
            return false;
        }
        // Digits past the sixth are dropped rather than rounded, and shorter fractions are scaled
        // up: "5" gives 500000 and "1234567" gives 123456.
        for (int i = digitsRead; i < 6; ++i) {
            value *= 10;
        }
        micro = value;
        return true;
    }
};

bool readDate(Cursor& c, DateTime& out) {
    return c.digits(4, out.year) && c.take('-') && c.digits(2, out.month) && c.take('-') &&
           c.digits(2, out.day) && isValidDate(out.year, out.month, out.day);
}

bool validTime(const DateTime& t) {
    return t.hour < 24 && t.minute < 60 && t.second < 60;
}

} // namespace

std::optional<DateTime> readBackendTimestamp(std::string_view text) {
    Cursor c{text};
    // A text without a "." and at least one fraction digit, such as "2024-03-05T14:00:00Z", fails
    // the whole read.
    DateTime out;
    if (readDate(c, out) && c.take('T') && c.digits(2, out.hour) && c.take(':') &&
        c.digits(2, out.minute) && c.take(':') && c.digits(2, out.second) && c.take('.') &&
        c.fraction(out.microsecond) && validTime(out)) {
        return out;
    }
    return std::nullopt;
}

std::optional<DateTime> readIso8601(std::string_view text) {
    Cursor c{text};
    DateTime out;
    if (!readDate(c, out)) {
        return std::nullopt;
    }
    // A date on its own is local midnight.
    if (c.atEnd()) {
        return out;
    }
    if (!(c.take('T') || c.take('t') || c.take(' '))) {
        return std::nullopt;
    }
    if (!(c.digits(2, out.hour) && c.take(':') && c.digits(2, out.minute))) {
        return std::nullopt;
    }
    // Seconds are optional, and a fraction, introduced by "." or ",", is read only after them.
    if (c.take(':')) {
        if (!c.digits(2, out.second)) {
            return std::nullopt;
        }
        if ((c.take('.') || c.take(',')) && !c.fraction(out.microsecond)) {
            return std::nullopt;
        }
    }
    if (!validTime(out)) {
        return std::nullopt;
    }
    if (c.atEnd()) {
        return out;
    }
    // "Z" marks the value as UTC without shifting any field.
    if (c.take('Z') || c.take('z')) {
        out.utc = true;
        return c.atEnd() ? std::optional(out) : std::nullopt;
    }
    const char sign = c.peek();
    if (sign != '+' && sign != '-') {
        return std::nullopt;
    }
    ++c.pos;
    int hours = 0;
    int minutes = 0;
    if (!c.digits(2, hours)) {
        return std::nullopt;
    }
    if (!c.atEnd()) {
        // The colon is optional, so "+0300" and "+03:00" read alike; a bare "+03" never reaches
        // here and keeps minutes at 0.
        c.take(':');
        if (!c.digits(2, minutes)) {
            return std::nullopt;
        }
    }
    if (!c.atEnd() || hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    const std::int64_t offset = (hours * 3600 + minutes * 60) * (sign == '+' ? 1 : -1);
    // Local time minus the offset is UTC: "2024-03-05T14:00-03:00" gives 17:00 UTC.
    out = addSeconds(out, -offset);
    out.utc = true;
    return out;
}

} // namespace pdv::core
