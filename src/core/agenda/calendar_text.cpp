/*
 * Builds the Portuguese labels of the calendar: hour ruler text, weekday and month names, and the
 * title of each view. Names come from fixed tables indexed by weekday from Sunday and by month 1
 * to 12. calendarTitle joins them with the day and year; for the week view it takes the range from
 * visibleDays and repeats only as much of the first date as differs from the last.
 */
#include "core/agenda/calendar_text.h"

#include <array>

namespace pdv::core {

namespace {

constexpr std::array<std::string_view, 7> kShortDays = {"dom.", "seg.", "ter.", "qua.",
                                                        "qui.", "sex.", "sáb."};
constexpr std::array<std::string_view, 7> kDays = {"domingo",      "segunda-feira", "terça-feira",
                                                   "quarta-feira", "quinta-feira",  "sexta-feira",
                                                   "sábado"};
constexpr std::array<std::string_view, 12> kMonths = {
    "janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// Upper-cases the first letter (all names here begin with an ASCII letter).
std::string capitalised(std::string_view text) {
    std::string out(text);
    // Only an ASCII lowercase letter is changed. A multibyte first letter would be left as it is.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = char(out[0] - 'a' + 'A');
    return out;
}

std::string dayOfMonth(const DateTime& date) {
    return std::to_string(date.day) + " de " + std::string(monthName(date.month));
}

} // namespace

std::string hourLabel(int hour) {
    // Wraps any hour into 0..23: 25 gives "01:00" and -1 gives "23:00".
    const int inDay = ((hour % 24) + 24) % 24;
    return std::string{char('0' + inDay / 10), char('0' + inDay % 10)} + ":00";
}

std::string_view weekdayShortName(int weekday) {
    // Negative weekdays wrap as well: -1 gives "sáb.".
    return kShortDays[std::size_t(((weekday % 7) + 7) % 7)];
}

std::string_view weekdayName(int weekday) {
    return kDays[std::size_t(((weekday % 7) + 7) % 7)];
}

std::string_view monthName(int month) {
    // Outside 1..12 this returns an empty name, so dayOfMonth would read "5 de ".
    return month >= 1 && month <= 12 ? kMonths[std::size_t(month - 1)] : std::string_view();
}

std::string calendarTitle(CalendarView view, std::int64_t displayDay) {
    const DateTime date = dateOfDay(displayDay);
    const std::string year = std::to_string(date.year);
    switch (view) {
    case CalendarView::Day:
        return capitalised(weekdayName(weekdayOf(displayDay))) + ", " + dayOfMonth(date) + " de " +
               year;
    case CalendarView::Week: {
        const VisibleDays week = visibleDays(view, displayDay);
        const DateTime first = dateOfDay(week.first);
        const DateTime last = dateOfDay(week.first + week.count - 1);
        const std::string end = dayOfMonth(last) + " de " + std::to_string(last.year);
        // A week spanning two years names both years, as "d de dezembro de y a d de janeiro de
        // y+1".
        if (first.year != last.year)
            return dayOfMonth(first) + " de " + std::to_string(first.year) + " a " + end;
        // A week spanning two months repeats the month but names the year once: "30 de março a 5
        // de abril de y".
        if (first.month != last.month)
            return dayOfMonth(first) + " a " + end;
        // Within one month only the first day number is given: "3 a 9 de março de y".
        return std::to_string(first.day) + " a " + end;
    }
    case CalendarView::Month:
        return capitalised(monthName(date.month)) + " de " + year;
    }
    return {};
}

} // namespace pdv::core
