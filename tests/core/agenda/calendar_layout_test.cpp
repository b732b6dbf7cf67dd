/*
 * Tests the geometry behind the calendar views: which days each view shows and how it steps, how
 * entries become minute ranges in day columns and side-by-side lanes, how those ranges and hour
 * slots turn into pixel rectangles, and how a tap maps back to an entry, a slot or nothing. The
 * month grid of 42 cells with its agenda strip follows the same path, and the last test covers the
 * Portuguese ruler, weekday and title texts. Days are numbered by daysFromCivil, so a day's column
 * or cell is its distance from the first visible day.
 */
#include "core/agenda/calendar_layout.h"
#include "core/agenda/calendar_text.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

// 5 March 2026 is a Thursday, and 1 March is the Sunday that begins its week.
const std::int64_t kThursday = daysFromCivil(2026, 3, 5);
const std::int64_t kSunday = daysFromCivil(2026, 3, 1);

// Builds an entry in March 2026 at the given start lasting the given minutes; addSeconds lets the
// end pass into the next day.
CalendarEntry entry(int day, int startHour, int startMinute, int minutes) {
    CalendarEntry e;
    e.start = {2026, 3, day, startHour, startMinute};
    e.end = addSeconds(e.start, minutes * 60);
    return e;
}

TEST(CalendarPeriods, VisibleDaysAndSteps) {
    // Day shows the day alone; a week starts on the Sunday on or before the day and runs 7 days; a
    // month shows 42 days starting on the Sunday on or before the 1st.
    EXPECT_EQ(visibleDays(CalendarView::Day, kThursday), (VisibleDays{kThursday, 1}));
    EXPECT_EQ(visibleDays(CalendarView::Week, kThursday), (VisibleDays{kSunday, 7}));
    EXPECT_EQ(visibleDays(CalendarView::Week, kSunday), (VisibleDays{kSunday, 7}));
    // March 2026 begins on a Sunday; April 2026 on a Wednesday: its grid starts 29 March.
    EXPECT_EQ(visibleDays(CalendarView::Month, kThursday), (VisibleDays{kSunday, 42}));
    EXPECT_EQ(visibleDays(CalendarView::Month, daysFromCivil(2026, 4, 30)),
              (VisibleDays{daysFromCivil(2026, 3, 29), 42}));

    struct Step {
        CalendarView view;
        std::int64_t from;
        int steps;
        std::int64_t to;
    };
    // Month steps keep the day of the month but clamp it to the target month's length, so 31
    // January goes to 28 February and 31 March 2024 back to the leap day, 29 February; December
    // and January steps cross the year.
    const Step steps[] = {
        {CalendarView::Day, kThursday, 1, kThursday + 1},
        {CalendarView::Week, kThursday, -1, kThursday - 7},
        {CalendarView::Month, daysFromCivil(2026, 1, 31), 1, daysFromCivil(2026, 2, 28)},
        {CalendarView::Month, daysFromCivil(2024, 3, 31), -1, daysFromCivil(2024, 2, 29)},
        {CalendarView::Month, daysFromCivil(2026, 12, 16), 1, daysFromCivil(2027, 1, 16)},
        {CalendarView::Month, daysFromCivil(2026, 1, 10), -1, daysFromCivil(2025, 12, 10)},
    };
    for (const auto& s : steps)
        EXPECT_EQ(stepPeriod(s.view, s.from, s.steps), s.to) << int(s.view) << " " << s.steps;
}

struct BoxCase {
    const char* name;
    std::vector<CalendarEntry> entries;
    std::vector<TimeGridBox> boxes; // in drawing order
};

TEST(TimeGridLayout, LanesHeightsAndDays) {
    // Boxes are minutes after the day's midnight, 600 being 10:00. A box is at least 30 minutes
    // tall, an end before the start counts as 30 minutes, and a box that would pass 1440 is moved
    // up to end there. Overlap is judged on the drawn boxes, so two 10-minute entries at 14:00 and
    // 14:15 share lanes, while entries that only touch do not. Boxes come in start order, and an
    // overlapping group shares one laneCount, reusing a lane once its entry has ended.
    const BoxCase cases[] = {
        {"one hour",
         {entry(5, 10, 0, 60)},
         {{.entry = 0, .column = 0, .topMinutes = 600, .bottomMinutes = 660}}},
        {"15 minutes are drawn as 30",
         {entry(5, 10, 0, 15)},
         {{.entry = 0, .column = 0, .topMinutes = 600, .bottomMinutes = 630}}},
        {"an end before the start is drawn as 30 minutes",
         {CalendarEntry{.start = {2026, 3, 5, 23, 30}, .end = {2026, 3, 5, 0, 30}}},
         {{.entry = 0, .column = 0, .topMinutes = 1410, .bottomMinutes = 1440}}},
        {"a short one at midnight stays inside its day",
         {entry(5, 23, 50, 10)},
         {{.entry = 0, .column = 0, .topMinutes = 1410, .bottomMinutes = 1440}}},
        {"overlapping entries share the column; the later one takes lane 1",
         {entry(5, 10, 0, 60), entry(5, 10, 30, 60)},
         {{.entry = 0, .topMinutes = 600, .bottomMinutes = 660, .lane = 0, .laneCount = 2},
          {.entry = 1, .topMinutes = 630, .bottomMinutes = 690, .lane = 1, .laneCount = 2}}},
        {"touching entries do not overlap",
         {entry(5, 11, 0, 60), entry(5, 10, 0, 60)},
         {{.entry = 1, .topMinutes = 600, .bottomMinutes = 660},
          {.entry = 0, .topMinutes = 660, .bottomMinutes = 720}}},
        {"a chain shares its lane count and reuses a free lane",
         {entry(5, 9, 0, 120), entry(5, 9, 30, 30), entry(5, 10, 15, 60)},
         {{.entry = 0, .topMinutes = 540, .bottomMinutes = 660, .lane = 0, .laneCount = 2},
          {.entry = 1, .topMinutes = 570, .bottomMinutes = 600, .lane = 1, .laneCount = 2},
          {.entry = 2, .topMinutes = 615, .bottomMinutes = 675, .lane = 1, .laneCount = 2}}},
        {"two short ones in the same 30 minutes overlap as drawn",
         {entry(5, 14, 0, 10), entry(5, 14, 15, 10)},
         {{.entry = 0, .topMinutes = 840, .bottomMinutes = 870, .lane = 0, .laneCount = 2},
          {.entry = 1, .topMinutes = 855, .bottomMinutes = 885, .lane = 1, .laneCount = 2}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutTimeGrid(c.entries, {kThursday, 1}), c.boxes) << c.name;
}

TEST(TimeGridLayout, AWeekPutsEachDayInItsColumnAndSplitsMidnight) {
    // An entry crossing midnight yields one box per visible day, here columns 2 and 3; parts
    // outside the week are cut, so Saturday's box stops at 1440 and the next week's entry gets
    // none. Boxes come ordered by column.
    const std::vector<CalendarEntry> entries = {
        entry(1, 9, 0, 60),   // Sunday
        entry(7, 23, 0, 120), // Saturday 23:00 to Sunday 01:00: the next Sunday is not shown
        entry(3, 23, 30, 90), // Tuesday 23:30 to Wednesday 01:00
        entry(8, 10, 0, 60),  // next week
        entry(5, 10, 0, 60),  // Thursday
    };
    const auto boxes = layoutTimeGrid(entries, visibleDays(CalendarView::Week, kThursday));
    const std::vector<TimeGridBox> expected = {
        {.entry = 0, .column = 0, .topMinutes = 540, .bottomMinutes = 600},
        {.entry = 2, .column = 2, .topMinutes = 1410, .bottomMinutes = 1440},
        {.entry = 2, .column = 3, .topMinutes = 0, .bottomMinutes = 60},
        {.entry = 4, .column = 4, .topMinutes = 600, .bottomMinutes = 660},
        {.entry = 1, .column = 6, .topMinutes = 1380, .bottomMinutes = 1440},
    };
    EXPECT_EQ(boxes, expected);
}

TEST(TimeGridGeometry, BoxesAndSlotsInPixels) {
    // A 56 px ruler leaves 700 px for 7 columns of 100 px; a day is 24 × 40 = 960 px tall.
    const TimeGridGeometry week{.width = 756,
                                .height = 600,
                                .rulerWidth = 56,
                                .headerHeight = 48,
                                .hourHeight = 40,
                                .dayCount = 7,
                                .scrollY = 400};
    EXPECT_EQ(week.columnLeft(0), 56);
    EXPECT_EQ(week.columnWidth(3), 100);
    EXPECT_EQ(week.columnLeft(7), 756);
    // 600 - 48 = 552 px of hours are visible, so scrolling stops at 960 - 552 = 408.
    EXPECT_EQ(week.maxScroll(), 960 - 552);
    // 10:00 to 11:00 on Thursday, lane 1 of 2: half the column, 40 px tall, scrolled by 400.
    EXPECT_EQ(
        week.boxRect(
            {.column = 4, .topMinutes = 600, .bottomMinutes = 660, .lane = 1, .laneCount = 2}),
        (Rect{506, 48, 48, 39}));
    // Column 4 starts at 56 + 400 = 456, and lane 1 of 2 at 506; 10:00 is 400 px into the day,
    // cancelled by the 400 px scrolled, so the box sits right under the header, drawn 2 px
    // narrower and 1 px shorter than its lane and hour. The 14:00 slot is the whole column for
    // that hour, 560 px into the day less the scroll.
    EXPECT_EQ(week.slotRect(4, 14), (Rect{456, 48 + 560 - 400, 100, 40}));
    // 9 gives 320 px, the top of the 08:00 row; 0 gives 0, and 23, whose row lies past 408, is
    // held at maxScroll.
    EXPECT_EQ(week.scrollFor(0), 0);
    EXPECT_EQ(week.scrollFor(9), 320);
    EXPECT_EQ(week.scrollFor(23), week.maxScroll());
}

TEST(TimeGridHits, ATapReachesAnEntryASlotOrNothing) {
    const std::vector<CalendarEntry> entries = {entry(5, 10, 0, 60), entry(5, 10, 30, 60)};
    const auto boxes = layoutTimeGrid(entries, visibleDays(CalendarView::Week, kThursday));
    // Only width, height, dayCount and scrollY are set; the points below match a 56 px ruler and a
    // 48 px header.
    const TimeGridGeometry week{.width = 756, .height = 600, .dayCount = 7, .scrollY = 400};
    using Kind = TimeGridHit::Kind;
    struct Case {
        const char* name;
        int x;
        int y;
        TimeGridHit hit;
    };
    // A hit holds its kind, column, hour and a fourth number that is the entry's index for an
    // Entry and 0 for a Slot. Header, ruler, corner and points at or past the right and bottom
    // edges hit nothing. x 500 lies in column 4 (456 to 556), and y 213 is 165 px under the
    // header, plus 400 scrolled, 565 px or 14:07, so hour 14. Lane 0's box spans x 456 to 504 and
    // lane 1's starts at 506, so x 504 lands in the slot behind them.
    const Case cases[] = {
        {"header: a date but no time", 300, 20, {}},
        {"ruler: a time but no date", 20, 300, {}},
        {"corner", 10, 10, {}},
        {"right of the last column", 756, 300, {}},
        {"below the widget", 300, 600, {}},
        {"an empty slot at 14:00 on Thursday", 500, 48 + 560 - 400 + 5, {Kind::Slot, 4, 14, 0}},
        {"the top edge of the scrolled hours: 10:00 on Sunday", 56, 48, {Kind::Slot, 0, 10, 0}},
        {"the first entry (lane 0)", 470, 48 + 10, {Kind::Entry, 4, 10, 0}},
        {"the second entry (lane 1) below the first", 520, 48 + 35, {Kind::Entry, 4, 10, 1}},
        {"the lane gap between two boxes is the slot", 504, 48 + 10, {Kind::Slot, 4, 10, 0}},
        {"Saturday's last column", 755, 300, {Kind::Slot, 6, 16, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hitTimeGrid(week, boxes, c.x, c.y), c.hit) << c.name;

    TimeGridGeometry shortDay = week;
    shortDay.height = 2000; // taller than the day: below 24:00 there is no time
    shortDay.scrollY = 0;
    // Without scroll, y 48 + 960 is minute 1440, past the day, so nothing is hit; one pixel higher
    // is still 23:00 in column 2, where x 300 falls.
    EXPECT_EQ(hitTimeGrid(shortDay, boxes, 300, 48 + 960), TimeGridHit{});
    EXPECT_EQ(hitTimeGrid(shortDay, boxes, 300, 48 + 959), (TimeGridHit{Kind::Slot, 2, 23, 0}));
}

TEST(MonthLayout, CellsEntriesAgendaAndTaps) {
    const MonthGeometry month{.width = 700, .height = 628, .headerHeight = 28, .agendaHeight = 160};
    // The grid is what remains after 28 px of day names and the 160 px agenda, 628 - 28 - 160 =
    // 440; six rows share it as 73 or 74 px, so the last row starts at 366 and takes the rest.
    EXPECT_EQ(month.gridHeight(), 440);
    EXPECT_EQ(month.cellRect(0), (Rect{0, 28, 100, 73}));
    EXPECT_EQ(month.cellRect(41), (Rect{600, 28 + 366, 100, 74}));
    EXPECT_EQ(month.entriesThatFit(), 2); // 73 px: a 20 px day number and two 18 px entries
    // At 1000 px a cell is about 135 px tall and would hold six entries by the rule above, yet the
    // answer is 3, so the count is capped there.
    MonthGeometry tall = month;
    tall.height = 1000;
    EXPECT_EQ(tall.entriesThatFit(), 3);

    const VisibleDays grid = visibleDays(CalendarView::Month, kThursday);
    // x 450 is column 4 and y 40 is row 0, so the cell is kSunday + 4, Thursday; 80 px down is row
    // 1, a week later.
    EXPECT_EQ(hitMonth(month, grid, 450, 28 + 40), (MonthHit{true, kThursday}));
    EXPECT_EQ(hitMonth(month, grid, 450, 28 + 80), (MonthHit{true, kThursday + 7}));
    EXPECT_EQ(hitMonth(month, grid, 0, 28), (MonthHit{true, kSunday}));
    EXPECT_EQ(hitMonth(month, grid, 699, 28 + 439), (MonthHit{true, kSunday + 41}));
    EXPECT_EQ(hitMonth(month, grid, 450, 10), MonthHit{});       // day names
    EXPECT_EQ(hitMonth(month, grid, 450, 28 + 440), MonthHit{}); // the agenda
    EXPECT_EQ(hitMonth(month, grid, 700, 100), MonthHit{});

    const std::vector<CalendarEntry> entries = {
        entry(5, 15, 0, 60), entry(5, 9, 0, 30),  entry(3, 23, 30, 60),
        entry(12, 8, 0, 30), entry(5, 12, 0, 30),
    };
    // Cells list entry indices in start order, so Thursday gives 1 (09:00), 4 (12:00), 0 (15:00);
    // the Tuesday 23:30 entry ends after midnight and appears in both Tuesday's and Wednesday's
    // cells, and dayAgenda gives the same order for one day.
    const auto cells = monthCellEntries(entries, grid);
    ASSERT_EQ(cells.size(), 42u);
    EXPECT_EQ(cells[4], (std::vector<std::size_t>{1, 4, 0})); // Thursday, by start
    EXPECT_EQ(cells[2], (std::vector<std::size_t>{2}));       // Tuesday 23:30...
    EXPECT_EQ(cells[3], (std::vector<std::size_t>{2}));       // ...into Wednesday
    EXPECT_EQ(cells[11], (std::vector<std::size_t>{3}));
    EXPECT_TRUE(cells[5].empty());
    EXPECT_EQ(dayAgenda(entries, kThursday), (std::vector<std::size_t>{1, 4, 0}));
}

TEST(CalendarText, RulerDayNamesAndTitles) {
    // Hours are zero-padded on a 24-hour clock, and weekday 0 is Sunday; week titles name a shared
    // month and year once and repeat what differs, the month across months and the year across
    // years.
    EXPECT_EQ(hourLabel(0), "00:00");
    EXPECT_EQ(hourLabel(1), "01:00");
    EXPECT_EQ(hourLabel(12), "12:00");
    EXPECT_EQ(hourLabel(14), "14:00");
    EXPECT_EQ(hourLabel(23), "23:00");
    EXPECT_EQ(weekdayShortName(0), "dom.");
    EXPECT_EQ(weekdayShortName(6), "sáb.");
    EXPECT_EQ(calendarTitle(CalendarView::Day, kThursday), "Quinta-feira, 5 de março de 2026");
    EXPECT_EQ(calendarTitle(CalendarView::Week, kThursday), "1 a 7 de março de 2026");
    EXPECT_EQ(calendarTitle(CalendarView::Week, daysFromCivil(2026, 12, 1)),
              "29 de novembro a 5 de dezembro de 2026");
    EXPECT_EQ(calendarTitle(CalendarView::Week, daysFromCivil(2026, 12, 31)),
              "27 de dezembro de 2026 a 2 de janeiro de 2027");
    EXPECT_EQ(calendarTitle(CalendarView::Month, kThursday), "Março de 2026");
}

} // namespace
} // namespace pdv::core
