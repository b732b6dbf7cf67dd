/*
 * Checks the booking form's schedule: the fixed list of duration choices and their HH:MM labels,
 * end times that wrap at midnight, and a BookingSchedule made either for a new booking from a
 * tapped moment or for editing stored UTC texts. The schedule is then changed through pickDate,
 * pickTime and pickDuration. bookingProblem reads it together with an optional professional id and
 * service id, and gives the first message that blocks sending, or nullopt when nothing does.
 */
#include "core/agenda/booking_schedule.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

TEST(BookingDurations, FortyThreeChoicesLabelledAsHoursAndMinutes) {
    const auto choices = durationChoices();
    // Index 0 holds 15, index 1 holds 30 and index 29 holds 450, but 465 is absent, so index 30
    // jumps to 480; the listed missing values, such as 40, get no index. A label needs no matching
    // choice: 555 minutes is 9 h 15 min, shown as 09:15.
    ASSERT_EQ(choices.size(), 43u);
    EXPECT_EQ(choices.front(), 15);
    EXPECT_EQ(choices[29], 450);
    EXPECT_EQ(choices[30], 480);
    EXPECT_EQ(choices.back(), 720);
    for (int missing : {40, 465, 525, 585, 645, 705, 735})
        EXPECT_EQ(durationIndex(missing), std::nullopt) << missing;
    EXPECT_EQ(durationIndex(30), 1u);
    EXPECT_EQ(durationLabel(15), "00:15");
    EXPECT_EQ(durationLabel(60), "01:00");
    EXPECT_EQ(durationLabel(555), "09:15");
    EXPECT_EQ(durationLabel(720), "12:00");
}

TEST(BookingDurations, CalculateEndTimeKeepsHourAndMinuteAndWraps) {
    struct Case {
        TimeOfDay time;
        int minutes;
        TimeOfDay end;
    };
    // The end is taken on a 24-hour clock, so 23:30 plus 60 minutes gives 00:30 and 23:59 plus 1
    // gives 00:00; a zero duration returns the start itself.
    const Case cases[] = {
        {{14, 0}, 30, {14, 30}}, {{23, 30}, 60, {0, 30}}, {{9, 45}, 720, {21, 45}},
        {{0, 0}, 0, {0, 0}},     {{23, 59}, 1, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(calculateEndTime(c.time, c.minutes), c.end) << c.time.hour << ":" << c.minutes;
}

TEST(BookingSchedule, ANewBookingFromATapAt14) {
    // A new booking starts at the tapped moment with 30 minutes, so 14:00 ends at 14:30, and with
    // professional 3 and service 1021 nothing blocks it.
    auto schedule = BookingSchedule::forNew({2026, 3, 5, 14, 0});
    EXPECT_EQ(schedule.start(), (DateTime{2026, 3, 5, 14, 0}));
    EXPECT_EQ(schedule.durationMinutes(), 30);
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 5, 14, 30}));
    EXPECT_EQ(schedule.endTimeText(), "14:30");
    EXPECT_EQ(bookingProblem(3, 1021, schedule), std::nullopt);

    // pickDate moves only the day and keeps the time and the 30 minutes; a new time of 09:15 with
    // 90 minutes then ends at 10:45 on the picked day.
    schedule.pickDate(2026, 3, 9);
    EXPECT_EQ(schedule.start(), (DateTime{2026, 3, 9, 14, 0}));
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 9, 14, 30}));
    schedule.pickTime({9, 15});
    schedule.pickDuration(90);
    EXPECT_EQ(schedule.start(), (DateTime{2026, 3, 9, 9, 15}));
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 9, 10, 45}));
}

// The end of a booking that passes midnight is on the next day, so the backend gets an end after
// the start; the form still shows the end as a time of day.
TEST(BookingSchedule, AnEndPastMidnightFallsOnTheNextDay) {
    // Starting at 23:30 with 60 minutes, the end text wraps to 00:30 while end() rolls the date
    // over to the 6th.
    auto schedule = BookingSchedule::forNew({2026, 3, 5, 23, 30});
    schedule.pickDuration(60);
    EXPECT_EQ(schedule.endTimeText(), "00:30");
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 6, 0, 30}));
}

TEST(BookingSchedule, EditingKeepsTheStoredTimesUntilOneIsChanged) {
    // Stored 13:00Z to 13:40Z: shown 10:00 to 10:40, a duration that is not among the choices.
    auto schedule = BookingSchedule::forEdit({2026, 3, 5, 10, 0}, "2026-03-05T13:00:00.000Z",
                                             "2026-03-05T13:40:00.000Z");
    // The length is measured between the stored texts, 40 minutes, and is kept though no choice
    // matches it; start is the given local 10:00, and end adds the measured 40 minutes.
    EXPECT_EQ(schedule.durationMinutes(), 40);
    EXPECT_EQ(durationIndex(schedule.durationMinutes()), std::nullopt);
    EXPECT_EQ(schedule.endTimeText(), "10:40");
    EXPECT_EQ(schedule.start(), (DateTime{2026, 3, 5, 10, 0}));
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 5, 10, 40})); // not start + 30 minutes
    EXPECT_EQ(bookingProblem(3, 1021, schedule), std::nullopt);

    schedule.pickTime({11, 0}); // the stored length goes along
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 5, 11, 40}));
    // Picking a duration replaces the measured 40 minutes, so 11:00 plus 60 ends at 12:00.
    schedule.pickDuration(60);
    EXPECT_EQ(schedule.end(), (DateTime{2026, 3, 5, 12, 0}));
}

TEST(BookingSchedule, UnreadableStoredTimesKeepTheFormFromSendingUntilPicked) {
    struct Case {
        const char* name;
        std::optional<std::string> startedAt;
        std::optional<std::string> endedAt;
        bool startKnown;
        bool endKnown;
    };
    // An unreadable or absent start makes the end unknown too, because no length can be measured;
    // a bad end leaves the start known. In each case the end text is --:--, and bookingProblem
    // names the start (início) while it is unknown, otherwise the end (fim).
    const Case cases[] = {
        {"bad start", "05/03/2026 13:00", "2026-03-05T13:40:00.000Z", false, false},
        {"no start", std::nullopt, "2026-03-05T13:40:00.000Z", false, false},
        {"bad end", "2026-03-05T13:00:00.000Z", "amanhã", true, false},
        {"no end", "2026-03-05T13:00:00.000Z", std::nullopt, true, false},
    };
    for (const auto& c : cases) {
        auto schedule = BookingSchedule::forEdit({2026, 3, 5, 10, 0}, c.startedAt, c.endedAt);
        EXPECT_EQ(schedule.startKnown(), c.startKnown) << c.name;
        EXPECT_EQ(schedule.endKnown(), c.endKnown) << c.name;
        const auto problem = bookingProblem(3, 1021, schedule);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(c.startKnown ? "fim" : "início"), std::string::npos) << c.name;
        EXPECT_EQ(schedule.endTimeText(), "--:--") << c.name;
        if (!c.startKnown) {
            // A date alone does not restore the start: the time of day is still missing until
            // pickTime supplies it.
            schedule.pickDate(2026, 3, 6);
            EXPECT_FALSE(schedule.startKnown()) << c.name << ": the time is still unknown";
            schedule.pickTime({10, 0});
            EXPECT_TRUE(schedule.startKnown()) << c.name;
        }
        EXPECT_NE(bookingProblem(3, 1021, schedule)->find("fim"), std::string::npos) << c.name;
        // Only an explicit duration makes the end known again; from 10:00, 45 minutes ends at
        // 10:45 in every case.
        schedule.pickDuration(45);
        EXPECT_EQ(bookingProblem(3, 1021, schedule), std::nullopt) << c.name;
        EXPECT_EQ(schedule.endTimeText(), "10:45") << c.name;
    }
}

TEST(BookingSchedule, TheProfessionalIsAskedForFirstThenTheService) {
    const auto schedule = BookingSchedule::forNew({2026, 3, 5, 14, 0});
    // With both ids missing the professional's message comes first; once a professional is given,
    // the service is asked for.
    EXPECT_EQ(bookingProblem(std::nullopt, std::nullopt, schedule),
              "Por favor, selecione um profissional.");
    EXPECT_EQ(bookingProblem(3, std::nullopt, schedule), "Por favor, selecione um serviço.");
}

} // namespace
} // namespace pdv::core
