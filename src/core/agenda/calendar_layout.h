#pragma once

#include "core/agenda/calendar_entries.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pdv::core {

// Where the calendar views put things. The widgets only paint what these give and forward taps;
// every decision (which entries share a column, where a box goes, what a tap hits) is here.

enum class CalendarView { Day, Week, Month };

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool intersects(const Rect& other) const {
        return x < other.x + other.width && other.x < x + width && y < other.y + other.height &&
               other.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

// The days a view shows around the display day: the day itself, its week (Sunday to Saturday),
// or the six weeks of its month's grid (from the Sunday on or before the 1st).
struct VisibleDays {
    std::int64_t first = 0; // day number (days since 1970-01-01)
    int count = 1;

    bool contains(std::int64_t day) const { return day >= first && day < first + count; }
    bool operator==(const VisibleDays&) const = default;
};
VisibleDays visibleDays(CalendarView view, std::int64_t displayDay);

// The display day one period earlier or later: a day, a week, or a month (the day of the month
// kept where the month has it, else its last day).
std::int64_t stepPeriod(CalendarView view, std::int64_t displayDay, int steps);

// ---- Day and week views: 24 one-hour slots per day column ----

inline constexpr int kMinutesPerDay = 24 * 60;
// Entries shorter than this are drawn this tall.
inline constexpr int kMinimumEntryMinutes = 30;

// One box of an entry in one day column (an entry that crosses midnight has one per day). Lanes
// split a column among entries that overlap: `laneCount` is the same for every box of a group of
// boxes that overlap one another, directly or through others.
struct TimeGridBox {
    std::size_t entry = 0; // index into the entries given
    int column = 0;        // day column, from 0
    int topMinutes = 0;    // from the column's midnight, as drawn
    int bottomMinutes = 0; // as drawn: at least kMinimumEntryMinutes below the top
    int lane = 0;
    int laneCount = 1;

    bool operator==(const TimeGridBox&) const = default;
};

// The boxes of the entries that fall on the visible days, column by column, each column's boxes
// in drawing order (by top, longer first).
std::vector<TimeGridBox> layoutTimeGrid(std::span<const CalendarEntry> entries, VisibleDays days);

// The pixel frame of a day or week view. The header (day names) stays at the top; the hours below
// it scroll by `scrollY`; the time ruler takes the left edge.
struct TimeGridGeometry {
    int width = 0;
    int height = 0;
    int rulerWidth = 56;
    int headerHeight = 48;
    int hourHeight = 40;
    int dayCount = 1;
    int scrollY = 0;
    int laneGap = 2; // right margin of each box

    int contentHeight() const { return 24 * hourHeight; }
    int maxScroll() const;
    // Left edge and width of a day column (columns share the width left of the ruler).
    int columnLeft(int column) const;
    int columnWidth(int column) const;
    // y in widget coordinates of a minute of the day.
    int yOfMinute(int minute) const;
    Rect boxRect(const TimeGridBox& box) const;
    // A one-hour slot in widget coordinates.
    Rect slotRect(int column, int hour) const;
    // The scroll offset that shows `hour` near the top (one hour above it when possible).
    int scrollFor(int hour) const;
};

struct TimeGridHit {
    enum class Kind {
        Nothing, // the header, the ruler, the corner, or outside the hours: no date and time
        Slot,
        Entry,
    };
    Kind kind = Kind::Nothing;
    int column = 0;
    int hour = 0;
    std::size_t entry = 0; // Kind::Entry: index into the entries

    bool operator==(const TimeGridHit&) const = default;
};

// What a tap at (x, y) reaches: the topmost box drawn there, else the one-hour slot.
TimeGridHit hitTimeGrid(const TimeGridGeometry& geometry, std::span<const TimeGridBox> boxes, int x,
                        int y);

// ---- Month view: six weeks of day cells and the agenda of the selected day below ----

inline constexpr int kMonthRows = 6;
inline constexpr int kEntriesPerMonthCell = 3;

struct MonthGeometry {
    int width = 0;
    int height = 0;
    int headerHeight = 28;     // day names
    int agendaHeight = 160;    // the selected day's agenda under the grid
    int cellHeaderHeight = 20; // the day number inside a cell
    int cellEntryHeight = 18;

    int gridTop() const { return headerHeight; }
    int gridHeight() const;
    int agendaTop() const { return gridTop() + gridHeight(); }
    Rect cellRect(int index) const; // 0..41, row by row from Sunday
    // The room of the `slot`-th entry of a cell (0..2).
    Rect cellEntryRect(int index, int slot) const;
    // How many entries a cell has room for (at most kEntriesPerMonthCell).
    int entriesThatFit() const;
};

struct MonthHit {
    bool onDay = false; // false: the day names, the agenda, or outside
    std::int64_t day = 0;

    bool operator==(const MonthHit&) const = default;
};

// A tap on a cell, its entries included, names the cell's day; anywhere else names no day.
MonthHit hitMonth(const MonthGeometry& geometry, VisibleDays grid, int x, int y);

// The entries touching each of the grid's days, by start (an entry that crosses midnight touches
// each day it covers); index = cell.
std::vector<std::vector<std::size_t>> monthCellEntries(std::span<const CalendarEntry> entries,
                                                       VisibleDays grid);

// The entries touching one day, by start: the month view's agenda.
std::vector<std::size_t> dayAgenda(std::span<const CalendarEntry> entries, std::int64_t day);

} // namespace pdv::core
