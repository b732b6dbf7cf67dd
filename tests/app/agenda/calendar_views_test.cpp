/*
 * Drives the agenda's time grid and month view as real widgets on sample appointments. It taps,
 * clicks keys and reads pixels, then checks the signals and the layout the widgets report. Every
 * entry is built by the `entry` helper and served by one shared data source. Each test shows its
 * widget and waits for it to be exposed before any tap, scroll or pixel read, because the tapped
 * points and box rectangles depend on the shown size.
 */
#include "app/views/agenda/avatar_pictures.h"
#include "app/views/agenda/calendar_month_view.h"
#include "app/views/agenda/calendar_time_grid.h"
#include "core/text/date_text.h"
#include "support/widget_helpers.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace pdv::app;
using namespace pdv::app::test_support;
namespace core = pdv::core;

namespace {

const std::int64_t kThursday = core::daysFromCivil(2026, 3, 5);

// Builds one entry on the given day of the test month. The end is the start plus `minutes * 60`
// seconds, so 15 gives a quarter-hour entry. The subject puts an empty picture part, a space, the
// start time and the customer, the same layout the schedule test reads from real data.
core::CalendarEntry entry(std::string id, int day, int hour, int minutes,
                          core::AppointmentLook look = core::AppointmentLook::Scheduled) {
    core::CalendarEntry e;
    e.id = std::move(id);
    e.start = {2026, 3, day, hour, 0};
    e.end = core::addSeconds(e.start, minutes * 60);
    e.look = look;
    e.subject = " " + core::timeText(e.start) + " - Mariana";
    return e;
}

// Six entries. Two start at 10:00 on the Thursday and overlap: 60 minutes ("41") and 15 minutes
// ("42"). One falls on the Saturday ("43"), and three more sit on the Thursday at 16:00, 17:00 and
// 18:00. That makes five on the Thursday and six in its week.
AppointmentSource source() {
    return std::make_shared<AppointmentDataSource>(std::vector<core::CalendarEntry>{
        entry("41", 5, 10, 60), entry("42", 5, 10, 15, core::AppointmentLook::Confirmed),
        entry("43", 7, 14, 30, core::AppointmentLook::Late), entry("44", 5, 16, 30),
        entry("45", 5, 17, 30), entry("46", 5, 18, 30)});
}

} // namespace

TEST(CalendarTimeGrid, TapsReachEntriesSlotsOrNothing) {
    AvatarPictures avatars(nullptr);
    CalendarTimeGrid week(core::CalendarView::Week, &avatars);
    week.resize(900, 600);
    week.setDataSource(source());
    week.setDisplay(kThursday, 9);
    week.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&week));
    week.scrollToHour(9);
    // The week runs from the Sunday before the Thursday constant.
    EXPECT_EQ(week.days().first, core::daysFromCivil(2026, 3, 1));
    // 10:00 Thursday holds two overlapping entries side by side.
    ASSERT_EQ(week.boxes().size(), 6u);
    // Box 0 is "41", which shares its hour with "42", so the layout splits that hour into two
    // lanes.
    EXPECT_EQ(week.boxes()[0].laneCount, 2);

    QSignalSpy entries(&week, &CalendarTimeGrid::entryTapped);
    QSignalSpy slotTaps(&week, &CalendarTimeGrid::slotTapped);
    const auto tap = [&](QPoint at) { QTest::mouseClick(week.viewport(), Qt::LeftButton, {}, at); };

    tap(*week.entryPoint("42"));
    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.takeFirst().at(0).toString(), "42");

    // The slot signal carries the day number and the whole hour that were tapped.
    tap(week.slotPoint(core::daysFromCivil(2026, 3, 4), 14)); // Wednesday, empty
    ASSERT_EQ(slotTaps.count(), 1);
    const auto slot = slotTaps.takeFirst();
    EXPECT_EQ(slot.at(0).toLongLong(), core::daysFromCivil(2026, 3, 4));
    EXPECT_EQ(slot.at(1).toInt(), 14);

    tap(QPoint(300, 10)); // the day names: a date without a time
    tap(QPoint(10, 300)); // the ruler: a time without a date
    EXPECT_EQ(entries.count() + slotTaps.count(), 0);

    // Keyboard: the arrows move the outlined slot, Enter books it; Tab reaches entries.
    QSignalSpy moved(&week, &CalendarTimeGrid::selectionMoved);
    week.setFocus();
    // The outline starts at the display day and hour set above (Thursday, 9). Right moves it one
    // day and Down one hour, giving Friday at 10, with one `selectionMoved` per key.
    QTest::keyClick(&week, Qt::Key_Right);
    QTest::keyClick(&week, Qt::Key_Down);
    EXPECT_EQ(week.displayDay(), kThursday + 1);
    EXPECT_EQ(week.displayHour(), 10);
    EXPECT_EQ(moved.count(), 2);
    QTest::keyClick(&week, Qt::Key_Return);
    ASSERT_EQ(slotTaps.count(), 1);
    EXPECT_EQ(slotTaps.takeFirst().at(1).toInt(), 10);
    // Tab moves focus from the outlined slot to the first entry box of the week, and Return then
    // opens that entry instead of booking a slot.
    QTest::keyClick(&week, Qt::Key_Tab);
    QTest::keyClick(&week, Qt::Key_Return);
    ASSERT_EQ(entries.count(), 1);
    EXPECT_EQ(entries.takeFirst().at(0).toString(), "41"); // the first box of the week
}

TEST(CalendarTimeGrid, PaintsEntriesInTheirStateColourWhereTheLayoutPutsThem) {
    AvatarPictures avatars(nullptr);
    CalendarTimeGrid day(core::CalendarView::Day, &avatars);
    day.resize(500, 700);
    day.setDataSource(source());
    day.setDisplay(kThursday, 8);
    day.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&day));
    day.scrollToHour(8);
    const QImage image = day.viewport()->grab().toImage();
    const auto centre = *day.entryPoint("42");
    const auto box = day.frame().boxRect(day.boxes()[1]);
    ASSERT_EQ(box.height, 19); // a 15-minute entry drawn as tall as 30 minutes
    // The left border carries the state colour.
    EXPECT_EQ(image.pixelColor(box.x + 2, centre.y()),
              calendar_look::stateColour(core::AppointmentLook::Confirmed));
    // Entries "41" and "42" both start at 10:00, so they share the row of "42"'s centre, and only
    // the x of each box's left edge differs.
    EXPECT_EQ(image.pixelColor(day.frame().boxRect(day.boxes()[0]).x + 2, centre.y()),
              calendar_look::stateColour(core::AppointmentLook::Scheduled));
}

TEST(CalendarMonthView, ATapOnACellOrItsEntrySelectsTheDayAndOpensNothing) {
    AvatarPictures avatars(nullptr);
    CalendarMonthView month(&avatars);
    month.resize(900, 700);
    month.setDataSource(source());
    month.setDisplay(kThursday);
    month.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&month));
    // Thursday has five entries, by start: at most three are drawn, "+2" tells the rest.
    const auto& thursday = month.cellEntries()[std::size_t(kThursday - month.days().first)];
    // Cells are indexed by day offset from the grid's first day. With the display day set to
    // Thursday, the agenda below lists that day's five entries.
    EXPECT_EQ(thursday.size(), 5u);
    EXPECT_EQ(month.agenda().size(), 5u);

    QSignalSpy selected(&month, &CalendarMonthView::daySelected);
    // Clicking the Saturday's only entry ("43") selects its day rather than opening the entry. The
    // agenda then narrows to that one entry.
    QTest::mouseClick(&month, Qt::LeftButton, {},
                      month.cellEntryPoint(core::daysFromCivil(2026, 3, 7), 0));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toLongLong(), core::daysFromCivil(2026, 3, 7));
    // After the click above, the selected day is the Saturday, and it holds a single entry.
    EXPECT_EQ(month.agenda().size(), 1u);

    QTest::mouseClick(&month, Qt::LeftButton, {}, QPoint(300, 8));                   // day names
    QTest::mouseClick(&month, Qt::LeftButton, {}, QPoint(300, month.height() - 20)); // agenda
    EXPECT_EQ(selected.count(), 0);

    month.setFocus();
    QTest::keyClick(&month, Qt::Key_Down);
    // Down moves the selection one week on, from the Saturday that was tapped to the next
    // Saturday.
    EXPECT_EQ(month.displayDay(), core::daysFromCivil(2026, 3, 14));
    QTest::keyClick(&month, Qt::Key_Down);
    QTest::keyClick(&month, Qt::Key_Down);
    QTest::keyClick(&month, Qt::Key_Down); // into April: the grid follows
    // The fourth Down leaves the month, and the grid redraws so that it starts on the Sunday of
    // the new month's first week.
    EXPECT_EQ(month.days().first, core::daysFromCivil(2026, 3, 29));
}
