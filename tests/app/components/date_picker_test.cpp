/*
 * Exercises the date and time pickers, which report a choice only through the callback given to
 * their constructor. The date dialog takes an initial day, a minimum and a maximum, and the
 * calendar keeps its selection inside those limits. OK hands the selected day to the callback,
 * while reject() calls nothing. The time dialog fills its hour and minute drop-downs from a QTime
 * and confirms on Enter.
 */
#include "app/components/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace pdv::app;

TEST(DatePickerDialog, HandsBackThePickedDayWithinItsLimitsAndNothingWhenCancelled) {
    std::optional<QDate> picked;
    const QDate today(2026, 12, 16);
    auto* dialog = new DatePickerDialog(today.addDays(5), QDate(2000, 1, 1), today,
                                        [&](QDate date) { picked = date; });
    // The initial day is five days past the maximum, so the calendar starts on the maximum itself.
    EXPECT_EQ(dialog->calendar()->selectedDate(), today) << "no day after the limit";
    dialog->calendar()->setSelectedDate(today.addDays(3));
    EXPECT_EQ(dialog->calendar()->selectedDate(), today);
    dialog->calendar()->setSelectedDate(QDate(2026, 12, 1));
    dialog->okButton()->click();
    EXPECT_EQ(picked, QDate(2026, 12, 1));
    delete dialog;

    picked.reset();
    auto* cancelled =
        new DatePickerDialog(today, QDate(2000, 1, 1), today, [&](QDate date) { picked = date; });
    cancelled->reject();
    EXPECT_FALSE(picked);
    delete cancelled;
}

TEST(TimePickerDialog, KeepsAnOddMinuteAndConfirmsWithEnter) {
    std::optional<QTime> time;
    auto* clock = new TimePickerDialog(QTime(9, 7), [&](QTime t) { time = t; });
    // Minute 7 is shown as "07" and kept, not rounded to some step.
    EXPECT_EQ(clock->minutes()->currentText(), "07");
    // The hour items carry the hour number as their data, so findData(14) picks 14 h.
    clock->hours()->setCurrentIndex(clock->hours()->findData(14));
    QTest::keyClick(clock, Qt::Key_Return);
    EXPECT_EQ(time, QTime(14, 7));
    delete clock;
}
