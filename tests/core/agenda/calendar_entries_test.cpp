/*
 * Tests how stored appointments become calendar entries: the list offered in the professional
 * picker, which users may be booked, how status and start set each entry's look and position, and
 * the subject text that packs an avatar link with a label. buildCalendarEntries takes the
 * appointments, the picker list, an optional chosen professional id and an AgendaClock, and
 * returns drawable entries plus leftOut, a reason for each appointment it could not draw. The
 * fixed clock and users below are shared by all cases, and the last test reads appointments from a
 * JSON array element by element.
 */
#include "core/agenda/calendar_entries.h"
#include "core/models/conversion_error.h"

#include <gtest/gtest.h>

namespace pdv::core {
namespace {

// 2026-03-05T12:00:00Z: the calendar's clock reads 09:00 of that day.
const AgendaClock kClock{.nowUtcSeconds = 1772712000, .localOffsetSeconds = 0};

// Only Ana and Carla are professionals; the admin is here to show that other profiles drop out of
// the picker and therefore out of the calendar.
const std::vector<Professional> kUsers = {
    {.id = 1, .name = "Operador", .profile = "ADMIN"},
    {.id = 3, .name = "Ana", .profile = "PROFESSIONAL", .avatarUrl = "http://x/ana.png"},
    {.id = 5, .name = "Carla", .profile = "PROFESSIONAL"},
};

// Builds an appointment with status SCHEDULED and customer Mariana unless told otherwise; times
// are given as text so that cases can pass unreadable ones.
Appointment appointment(std::int64_t id, std::int64_t professional, std::string start,
                        std::string end, std::string status = "SCHEDULED",
                        std::optional<std::string> customer = "Mariana") {
    return {.id = id,
            .professionalId = professional,
            .status = std::move(status),
            .startedAt = std::move(start),
            .endedAt = std::move(end),
            .customerName = std::move(customer)};
}

TEST(CalendarProfessionals, IndiferenteFirstThenOnlyProfessionalsInOrder) {
    // The list opens with Indiferente, whose nullopt id means no professional filter, followed by
    // the professionals in input order, with the admin skipped.
    const auto list = calendarProfessionals(kUsers);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "Indiferente");
    EXPECT_EQ(list[0].id, std::nullopt);
    EXPECT_EQ(list[1].id, 3);
    EXPECT_EQ(list[2].id, 5);
}

// isProfessional needs the profile to equal PROFESSIONAL exactly, so lower case or a missing
// profile fails; being bookable also needs an id.
TEST(CalendarProfessionals, OnlyProfessionalsWithAnIdCanBeBooked) {
    const struct {
        Professional user;
        bool professional;
        bool bookable;
    } cases[] = {
        {{.id = 3, .profile = "PROFESSIONAL"}, true, true},
        {{.profile = "PROFESSIONAL"}, true, false},
        {{.id = 1, .profile = "ADMIN"}, false, false},
        {{.id = 2, .profile = "professional"}, false, false},
        {{.id = 4}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isProfessional(c.user), c.professional) << c.user.profile.value_or("none");
        EXPECT_EQ(bookableProfessionals({c.user}).size(), c.bookable ? 1u : 0u)
            << c.user.profile.value_or("none");
    }
    const auto bookable = bookableProfessionals(kUsers);
    ASSERT_EQ(bookable.size(), 2u);
    EXPECT_EQ(bookable[0].id, 3);
    EXPECT_EQ(bookable[1].id, 5);
}

TEST(CalendarEntries, ColourShiftAndSubjectFollowEachAppointment) {
    struct Case {
        const char* name;
        Appointment appointment;
        std::optional<AppointmentLook> look; // nullopt: not drawn
        DateTime start;
        std::string subject;
    };
    // Shown times run three hours behind UTC: 11:00Z is drawn at 08:00, and 10:00-03:00, the same
    // instant as 13:00Z, at 10:00. A SCHEDULED appointment starting before the clock's 12:00Z is
    // Late, CONFIRMED stays Confirmed, and any other status is Scheduled even when passed.
    // CANCELED is left out without a leftOut reason. The subject is the avatar link, a space, the
    // shown start, a dash and the customer, with missing parts left empty.
    const Case cases[] = {
        {"scheduled, start passed: late; 11:00 stored is drawn at 08:00",
         appointment(1, 3, "2026-03-05T11:00:00.000Z", "2026-03-05T11:30:00.000Z"),
         AppointmentLook::Late, DateTime{2026, 3, 5, 8, 0}, "http://x/ana.png 08:00 - Mariana"},
        {"scheduled, later: blue",
         appointment(2, 3, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z"),
         AppointmentLook::Scheduled, DateTime{2026, 3, 5, 10, 0},
         "http://x/ana.png 10:00 - Mariana"},
        {"confirmed, even when passed: green",
         appointment(3, 3, "2026-03-05T11:00:00.000Z", "2026-03-05T12:00:00.000Z", "CONFIRMED"),
         AppointmentLook::Confirmed, DateTime{2026, 3, 5, 8, 0},
         "http://x/ana.png 08:00 - Mariana"},
        {"any other status: blue, even when passed",
         appointment(4, 3, "2026-03-05T11:00:00.000Z", "2026-03-05T12:00:00.000Z", "DONE"),
         AppointmentLook::Scheduled, DateTime{2026, 3, 5, 8, 0},
         "http://x/ana.png 08:00 - Mariana"},
        {"canceled: left out",
         appointment(5, 3, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z", "CANCELED"),
         std::nullopt,
         {},
         ""},
        {"no avatar, no customer: empty first word and empty end",
         appointment(6, 5, "2026-03-06T02:15:00.000Z", "2026-03-06T03:00:00.000Z", "SCHEDULED",
                     std::nullopt),
         AppointmentLook::Scheduled, DateTime{2026, 3, 5, 23, 15}, " 23:15 - "},
        {"an offset is an instant like Z",
         appointment(7, 5, "2026-03-05T10:00:00.000-03:00", "2026-03-05T10:30:00.000-03:00"),
         AppointmentLook::Scheduled, DateTime{2026, 3, 5, 10, 0}, " 10:00 - Mariana"},
    };
    for (const auto& c : cases) {
        const auto built = buildCalendarEntries({c.appointment}, calendarProfessionals(kUsers),
                                                std::nullopt, kClock);
        // None of these cases is a failure, so leftOut stays empty even for the cancelled
        // appointment.
        EXPECT_TRUE(built.leftOut.empty()) << c.name;
        if (!c.look) {
            EXPECT_TRUE(built.entries.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(built.entries.size(), 1u) << c.name;
        const auto& entry = built.entries[0];
        // The entry id is the appointment's numeric id written as text.
        EXPECT_EQ(entry.id, std::to_string(*c.appointment.id)) << c.name;
        EXPECT_EQ(entry.look, *c.look) << c.name;
        EXPECT_EQ(entry.start, c.start) << c.name;
        EXPECT_EQ(entry.subject, c.subject) << c.name;
    }
}

TEST(CalendarEntries, AnUnreadableAppointmentHidesOnlyItself) {
    // Ids 11, 13 and 14 fail for different reasons: an unreadable start, professional 99 absent
    // from the picker list, and no end text.
    const std::vector<Appointment> appointments = {
        appointment(10, 3, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z"),
        appointment(11, 3, "ontem", "2026-03-05T14:00:00.000Z"),
        appointment(12, 3, "2026-03-05T15:00:00.000Z", "2026-03-05T16:00:00.000Z"),
        appointment(13, 99, "2026-03-05T15:00:00.000Z", "2026-03-05T16:00:00.000Z"),
        {.id = 14,
         .professionalId = 5,
         .status = "SCHEDULED",
         .startedAt = "2026-03-05T15:00:00.000Z"}, // no end
        appointment(15, 5, "2026-03-05T17:00:00.000Z", "2026-03-05T18:00:00.000Z"),
    };
    // A failing appointment is only reported; the rest still become entries in input order, and
    // leftOut keeps input order too, each reason naming the part that failed.
    const auto built =
        buildCalendarEntries(appointments, calendarProfessionals(kUsers), std::nullopt, kClock);
    std::vector<std::string> ids;
    for (const auto& entry : built.entries)
        ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"10", "12", "15"})); // in order
    ASSERT_EQ(built.leftOut.size(), 3u);
    EXPECT_EQ(built.leftOut[0].id, 11);
    EXPECT_NE(built.leftOut[0].reason.find("início"), std::string::npos);
    EXPECT_EQ(built.leftOut[1].id, 13);
    EXPECT_NE(built.leftOut[1].reason.find("profissional"), std::string::npos);
    EXPECT_EQ(built.leftOut[2].id, 14);
    EXPECT_NE(built.leftOut[2].reason.find("fim"), std::string::npos);
}

TEST(CalendarEntries, AChosenProfessionalShowsOnlyTheirsAndIgnoresOthersProblems) {
    const std::vector<Appointment> appointments = {
        appointment(20, 3, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z"),
        appointment(21, 5, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z"),
        appointment(22, 5, "ilegível", "2026-03-05T14:00:00.000Z"),
        appointment(23, 99, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z"),
        appointment(24, 1, "2026-03-05T13:00:00.000Z", "2026-03-05T14:00:00.000Z"), // an admin
    };
    const auto list = calendarProfessionals(kUsers);
    // With professional 3 chosen, other professionals' appointments are skipped before any check,
    // so the unreadable 22 and the unknown 99 add nothing to leftOut.
    const auto ana = buildCalendarEntries(appointments, list, 3, kClock);
    ASSERT_EQ(ana.entries.size(), 1u);
    EXPECT_EQ(ana.entries[0].id, "20");
    EXPECT_TRUE(ana.leftOut.empty());

    // Without a choice, 20 and 21 are drawn; the admin's 24 fails like 99, because only
    // professionals are in the picker list.
    const auto everyone = buildCalendarEntries(appointments, list, std::nullopt, kClock);
    EXPECT_EQ(everyone.entries.size(), 2u);
    EXPECT_EQ(everyone.leftOut.size(), 3u); // 22 unreadable, 23 and 24 not in the list
}

TEST(CalendarEntries, ZonelessTextsAreTheMachinesLocalTimeForLateness) {
    // 09:30 local on a machine at UTC-3 is 12:30Z, after now (12:00Z); at UTC it has passed.
    const auto a = appointment(30, 3, "2026-03-05T09:30:00.000", "2026-03-05T10:00:00.000");
    const auto list = calendarProfessionals(kUsers);
    // Zoneless texts take the clock's local offset: at -3 h, 09:30 is 12:30Z, after now, so
    // Scheduled; at offset 0 it is 09:30Z, before 12:00Z, so Late.
    AgendaClock brasilia = kClock;
    brasilia.localOffsetSeconds = -3 * 3600;
    EXPECT_EQ(buildCalendarEntries({a}, list, std::nullopt, brasilia).entries[0].look,
              AppointmentLook::Scheduled);
    EXPECT_EQ(buildCalendarEntries({a}, list, std::nullopt, kClock).entries[0].look,
              AppointmentLook::Late);
    // Shown three hours earlier either way.
    EXPECT_EQ(buildCalendarEntries({a}, list, std::nullopt, kClock).entries[0].start,
              (DateTime{2026, 3, 5, 6, 30}));
}

TEST(CalendarEntries, TheSubjectGivesBackAvatarAndText) {
    struct Case {
        std::string_view subject;
        std::string_view avatar;
        std::string_view text;
    };
    const Case cases[] = {
        {"http://x/a.png 10:00 - Ana", "http://x/a.png", " 10:00 - Ana"},
        {"https://x/a.png 10:00 - ", "https://x/a.png", " 10:00 - "},
        {" 10:00 - Ana", "", " 10:00 - Ana"},
        {"ftp://x/a.png 10:00 - Ana", "", " 10:00 - Ana"},
        {"semespaco", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(subjectAvatar(c.subject), c.avatar) << c.subject;
        EXPECT_EQ(subjectText(c.subject), c.text) << c.subject;
    }
}

// appointmentLook takes the status and whether the start has passed; only SCHEDULED turns late,
// and a missing status gives AGENDADO even when passed.
TEST(AppointmentStatus, BadgesOfTheDetails) {
    EXPECT_EQ(badgeText(appointmentLook("CONFIRMED", true)), "CONFIRMADO");
    EXPECT_EQ(badgeText(appointmentLook("SCHEDULED", true)), "ATRASADO");
    EXPECT_EQ(badgeText(appointmentLook("SCHEDULED", false)), "AGENDADO");
    EXPECT_EQ(badgeText(appointmentLook(std::nullopt, true)), "AGENDADO");
}

TEST(AppointmentList, OneElementThatDoesNotConvertIsSetAsideAlone) {
    // Elements 1 to 4 fail for a numeric status, a missing created_at, not being an object, and a
    // string id. Each is set aside with its index, its id when that is an integer, and a reason,
    // while elements 0 and 5 are still read.
    const Json list = Json::parse(R"([
        {"id": 1, "created_at": "2026-03-01T09:12:45.000-03:00"},
        {"id": 2, "status": 7, "created_at": "2026-03-01T09:12:45.000-03:00"},
        {"id": 3},
        "texto",
        {"id": "4", "created_at": "2026-03-01T09:12:45.000-03:00", "note": false},
        {"id": 5, "created_at": "2026-03-01T09:12:45.000-03:00"}
    ])");
    const auto read = readableAppointmentsFromJsonArray(list);
    ASSERT_EQ(read.appointments.size(), 2u);
    EXPECT_EQ(read.appointments[0].id, 1);
    EXPECT_EQ(read.appointments[1].id, 5);
    ASSERT_EQ(read.unreadable.size(), 4u);
    EXPECT_EQ(read.unreadable[0].index, 1u);
    EXPECT_EQ(read.unreadable[0].id, 2);
    EXPECT_EQ(read.unreadable[1].id, 3); // no created_at
    EXPECT_EQ(read.unreadable[2].id, std::nullopt);
    EXPECT_EQ(read.unreadable[3].id, std::nullopt); // an id that is not an integer
    EXPECT_FALSE(read.unreadable[0].reason.empty());
    // A root that is not an array has no elements to set aside, so the whole call throws
    // ConversionError.
    EXPECT_THROW(readableAppointmentsFromJsonArray(Json::object()), ConversionError);
}

} // namespace
} // namespace pdv::core
