/*
 * Works out the placement for the day, week and month views from day numbers and entry times.
 * visibleDays and stepPeriod choose and move the shown period. layoutTimeGrid cuts each entry into
 * per-day boxes and stretches short ones, then assignLanes shares each column among boxes that
 * overlap. TimeGridGeometry turns boxes and minutes into pixels, and hitTimeGrid maps a tap back
 * through the same box list, so it must receive the boxes in the order they were drawn. For the
 * month view, monthCellEntries lists each cell's entries by start, MonthGeometry places the cells,
 * and hitMonth resolves taps.
 */
#include "core/agenda/calendar_layout.h"

#include <algorithm>

namespace pdv::core {

namespace {

// Rounds toward negative infinity: -1 divided by 60 gives -1, not 0, so times before the epoch
// fall on the earlier minute or day.
std::int64_t floorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// Probes days 29 to 31 with isValidDate: April gives 30, and a non-leap February gives 28.
int monthLength(int year, int month) {
    int length = 28;
    while (length < 31 && isValidDate(year, month, length + 1))
        ++length;
    return length;
}

// An entry's span in minutes since the epoch (fields as they are); an end before the start is
// taken as the start.
struct Span {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
};

Span spanOf(const CalendarEntry& entry) {
    Span span;
    span.start = floorDiv(fieldSeconds(entry.start), 60);
    // An end before the start is clamped to the start.
    span.end = std::max(span.start, floorDiv(fieldSeconds(entry.end), 60));
    span.firstDay = floorDiv(span.start, kMinutesPerDay);
    // Using end - 1 keeps an entry that ends exactly at midnight off the next day: 23:00 to 00:00
    // touches only its first day. A zero-length entry counts on its first day.
    span.lastDay = span.end > span.start ? floorDiv(span.end - 1, kMinutesPerDay) : span.firstDay;
    return span;
}

// Gives each box of one column its lane and the lane count of its group.
void assignLanes(std::vector<TimeGridBox>& boxes) {
    // Sorts by top, then longer first, then entry index, so the order is the same on every run.
    std::ranges::sort(boxes, [](const TimeGridBox& a, const TimeGridBox& b) {
        if (a.topMinutes != b.topMinutes)
            return a.topMinutes < b.topMinutes;
        if (a.bottomMinutes != b.bottomMinutes)
            return a.bottomMinutes > b.bottomMinutes;
        return a.entry < b.entry;
    });
    std::size_t groupStart = 0;
    // groupBottom is the lowest bottom seen in the current group. laneBottoms holds the last
    // bottom placed in each lane.
    int groupBottom = -1;
    std::vector<int> laneBottoms;
    const auto closeGroup = [&](std::size_t end) {
        for (std::size_t k = groupStart; k < end; ++k)
            boxes[k].laneCount = int(laneBottoms.size());
        laneBottoms.clear();
        groupStart = end;
    };
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        auto& box = boxes[k];
        // A box that starts at or below every earlier box's bottom begins a new group. Lanes then
        // restart, so each group's laneCount is its own peak width. The check k > groupStart
        // prevents closing an empty group.
        if (k > groupStart && box.topMinutes >= groupBottom)
            closeGroup(k);
        // Reuses the first lane that is free by this top. Boxes at 9:00–10:00, 9:30–10:30 and
        // 10:00–11:00 get lanes 0, 1 and 0, and all three get laneCount 2.
        const auto free =
            std::ranges::find_if(laneBottoms, [&](int bottom) { return bottom <= box.topMinutes; });
        if (free == laneBottoms.end()) {
            box.lane = int(laneBottoms.size());
            laneBottoms.push_back(box.bottomMinutes);
        } else {
            box.lane = int(free - laneBottoms.begin());
            *free = box.bottomMinutes;
        }
        groupBottom = std::max(groupBottom, box.bottomMinutes);
    }
    // Closes the last group, which the loop never closes itself.
    closeGroup(boxes.size());
}

} // namespace

VisibleDays visibleDays(CalendarView view, std::int64_t displayDay) {
    switch (view) {
    case CalendarView::Day:
        return {displayDay, 1};
    case CalendarView::Week:
        // Subtracting the weekday steps back to the first day of the week.
        return {displayDay - weekdayOf(displayDay), 7};
    case CalendarView::Month: {
        const DateTime date = dateOfDay(displayDay);
        const std::int64_t first = daysFromCivil(date.year, date.month, 1);
        // Starts at the week start of the month's 1st and spans six full weeks, 42 days.
        return {first - weekdayOf(first), 7 * kMonthRows};
    }
    }
    // Reached only for a value outside the enum.
    return {displayDay, 1};
}

std::int64_t stepPeriod(CalendarView view, std::int64_t displayDay, int steps) {
    switch (view) {
    case CalendarView::Day:
        return displayDay + steps;
    case CalendarView::Week:
        return displayDay + 7 * std::int64_t(steps);
    case CalendarView::Month: {
        const DateTime date = dateOfDay(displayDay);
        // Counts months from year 0. For example, from January 31 of a leap year, +1 step lands on
        // February, and the day becomes min(31, 29) = 29.
        const std::int64_t months = std::int64_t(date.year) * 12 + (date.month - 1) + steps;
        // floorDiv keeps negative steps right: January minus one step gives year - 1, month 12.
        const int year = int(floorDiv(months, 12));
        const int month = int(months - std::int64_t(year) * 12) + 1;
        return daysFromCivil(year, month, std::min(date.day, monthLength(year, month)));
    }
    }
    return displayDay;
}

std::vector<TimeGridBox> layoutTimeGrid(std::span<const CalendarEntry> entries, VisibleDays days) {
    // A negative count yields no columns, so no boxes are produced.
    std::vector<std::vector<TimeGridBox>> columns(std::size_t(std::max(days.count, 0)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Span span = spanOf(entries[i]);
        // The entry's days are clipped to the visible range. An entry wholly outside gives from >
        // to and no boxes.
        const std::int64_t from = std::max(span.firstDay, days.first);
        const std::int64_t to = std::min(span.lastDay, days.first + days.count - 1);
        for (std::int64_t day = from; day <= to; ++day) {
            const std::int64_t midnight = day * kMinutesPerDay;
            TimeGridBox box;
            box.entry = i;
            box.column = int(day - days.first);
            // Top and bottom are measured from this column's midnight. A middle day of a multi-day
            // entry gets 0 to 1440.
            box.topMinutes = int(std::max(span.start, midnight) - midnight);
            box.bottomMinutes = int(std::min(span.end, midnight + kMinutesPerDay) - midnight);
            // A 10-minute entry at 23:55 becomes 1435 to 1465. That runs past 1440, so it is moved
            // up to 1410 to 1440.
            if (box.bottomMinutes - box.topMinutes < kMinimumEntryMinutes) {
                box.bottomMinutes = box.topMinutes + kMinimumEntryMinutes;
                if (box.bottomMinutes > kMinutesPerDay) {
                    box.bottomMinutes = kMinutesPerDay;
                    box.topMinutes = kMinutesPerDay - kMinimumEntryMinutes;
                }
            }
            columns[std::size_t(box.column)].push_back(box);
        }
    }
    std::vector<TimeGridBox> boxes;
    for (auto& column : columns) {
        // Lanes are computed per column, and the output lists columns in order.
        assignLanes(column);
        boxes.insert(boxes.end(), column.begin(), column.end());
    }
    return boxes;
}

int TimeGridGeometry::maxScroll() const {
    // The scroll range is the 24-hour content minus the visible height under the header. It is 0
    // when everything fits.
    return std::max(0, contentHeight() - std::max(0, height - headerHeight));
}

int TimeGridGeometry::columnLeft(int column) const {
    const int available = std::max(0, width - rulerWidth);
    // Splits the columns proportionally in 64 bits, so together they always fill exactly
    // `available`. For example, 700 px over 3 days gives edges 0, 233, 466 and 700.
    return rulerWidth + int(std::int64_t(available) * column / std::max(dayCount, 1));
}

int TimeGridGeometry::columnWidth(int column) const {
    return columnLeft(column + 1) - columnLeft(column);
}

int TimeGridGeometry::yOfMinute(int minute) const {
    // At 40 px per hour, minute 90 lies 60 px below the header, before scrolling.
    return headerHeight + minute * hourHeight / 60 - scrollY;
}

Rect TimeGridGeometry::boxRect(const TimeGridBox& box) const {
    const int left = columnLeft(box.column);
    const int width = columnWidth(box.column);
    const int lanes = std::max(box.laneCount, 1);
    // Splits the column into lanes the same way. The gap is trimmed from the right, and max(1,
    // ...) keeps every box at least one pixel.
    const int x = left + width * box.lane / lanes;
    const int x2 = left + width * (box.lane + 1) / lanes;
    const int y = yOfMinute(box.topMinutes);
    const int y2 = yOfMinute(box.bottomMinutes);
    return {x, y, std::max(1, x2 - x - laneGap), std::max(1, y2 - y - 1)};
}

Rect TimeGridGeometry::slotRect(int column, int hour) const {
    return {columnLeft(column), yOfMinute(hour * 60), columnWidth(column), hourHeight};
}

int TimeGridGeometry::scrollFor(int hour) const {
    // Hour 8 at 40 px gives 280, clamped to the scroll range.
    return std::clamp((hour - 1) * hourHeight, 0, maxScroll());
}

TimeGridHit hitTimeGrid(const TimeGridGeometry& geometry, std::span<const TimeGridBox> boxes, int x,
                        int y) {
    // Taps on the ruler, the header or outside the widget hit nothing.
    if (x < geometry.rulerWidth || x >= geometry.width || y < geometry.headerHeight ||
        y >= geometry.height)
        return {};
    const int contentY = y - geometry.headerHeight + geometry.scrollY;
    if (contentY < 0 || contentY >= geometry.contentHeight())
        return {};
    // Walks the boxes in reverse, so the box drawn last, on top, wins.
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
        if (geometry.boxRect(*box).contains(x, y))
            return {TimeGridHit::Kind::Entry, box->column, contentY / geometry.hourHeight,
                    box->entry};
    }
    for (int column = 0; column < geometry.dayCount; ++column) {
        // The column is the first one whose right edge lies past x.
        if (x < geometry.columnLeft(column + 1))
            return {TimeGridHit::Kind::Slot, column, contentY / geometry.hourHeight, 0};
    }
    return {};
}

int MonthGeometry::gridHeight() const {
    return std::max(0, height - headerHeight - agendaHeight);
}

Rect MonthGeometry::cellRect(int index) const {
    const int row = index / 7;
    const int column = index % 7;
    const int x = width * column / 7;
    const int x2 = width * (column + 1) / 7;
    // Rows share the grid height proportionally, so the six rows always fill it.
    const int y = gridTop() + gridHeight() * row / kMonthRows;
    const int y2 = gridTop() + gridHeight() * (row + 1) / kMonthRows;
    return {x, y, x2 - x, y2 - y};
}

int MonthGeometry::entriesThatFit() const {
    // With a grid 300 px high, a row is 50 px; after the 20 px header that leaves 30, which fits
    // one 18 px entry, capped at 3.
    const int room = gridHeight() / kMonthRows - cellHeaderHeight;
    return std::clamp(room / std::max(cellEntryHeight, 1), 0, kEntriesPerMonthCell);
}

Rect MonthGeometry::cellEntryRect(int index, int slot) const {
    const Rect cell = cellRect(index);
    // The entry is inset 2 px on each side and 2 px shorter than its slot, with at least one pixel
    // kept.
    return {cell.x + 2, cell.y + cellHeaderHeight + slot * cellEntryHeight,
            std::max(1, cell.width - 4), std::max(1, cellEntryHeight - 2)};
}

MonthHit hitMonth(const MonthGeometry& geometry, VisibleDays grid, int x, int y) {
    // Taps on the day names, in the agenda area or outside the widget name no day.
    if (x < 0 || x >= geometry.width || y < geometry.gridTop() || y >= geometry.agendaTop())
        return {};
    for (int index = 0; index < grid.count; ++index) {
        if (geometry.cellRect(index).contains(x, y))
            return {true, grid.first + index};
    }
    return {};
}

std::vector<std::vector<std::size_t>> monthCellEntries(std::span<const CalendarEntry> entries,
                                                       VisibleDays grid) {
    std::vector<std::vector<std::size_t>> cells(std::size_t(std::max(grid.count, 0)));
    std::vector<std::size_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The stable sort keeps the given order for entries with equal starts.
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return fieldSeconds(entries[a].start) < fieldSeconds(entries[b].start);
    });
    for (const std::size_t i : order) {
        const Span span = spanOf(entries[i]);
        const std::int64_t from = std::max(span.firstDay, grid.first);
        const std::int64_t to = std::min(span.lastDay, grid.first + grid.count - 1);
        for (std::int64_t day = from; day <= to; ++day)
            cells[std::size_t(day - grid.first)].push_back(i);
    }
    return cells;
}

std::vector<std::size_t> dayAgenda(std::span<const CalendarEntry> entries, std::int64_t day) {
    // A one-day grid always has exactly one cell, so front() is valid.
    auto cells = monthCellEntries(entries, VisibleDays{day, 1});
    return std::move(cells.front());
}

} // namespace pdv::core
