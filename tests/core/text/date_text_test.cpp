/*
 * Checks the date texts: the dd/MM/yyyy screen forms, formatDateTime patterns, the query and ISO
 * forms with fractional seconds, and readDateText for typed dates.
 */
#include "core/text/date_text.h"

#include <gtest/gtest.h>

using namespace pdv::core;

namespace {

// Time parts default to zero; us is microseconds, and utc makes the query and ISO forms end in Z.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0, bool utc = false) {
    return DateTime{y, mo, d, h, mi, s, us, utc};
}

TEST(DateText, ScreenForms) {
    const DateTime t = at(2024, 3, 5, 14, 7, 9, 123456);
    EXPECT_EQ(dateText(t), "05/03/2024");
    EXPECT_EQ(dateTimeText(t), "05/03/2024 14:07");
    EXPECT_EQ(timeText(t), "14:07");
    EXPECT_EQ(formatDateTime(t, "dd/MM/yyyy HH:mm:ss"), "05/03/2024 14:07:09");
    EXPECT_EQ(formatDateTime(t, "dd/MM"), "05/03");
    EXPECT_EQ(formatDateTime(t, "yyyy-MM-dd HH:mm:ss.SSS"), "2024-03-05 14:07:09.123");
    EXPECT_EQ(dateText(at(987, 1, 2)), "02/01/0987");
}

struct StandardCase {
    DateTime value;
    const char* query;
    const char* iso;
};

TEST(DateText, QueryAndIsoForms) {
    // The query and ISO forms differ only in the space or T between date and time. The fraction
    // keeps three digits when the microseconds are whole milliseconds and six otherwise.
    const StandardCase cases[] = {
        {at(2024, 3, 5), "2024-03-05 00:00:00.000", "2024-03-05T00:00:00.000"},
        {at(2024, 3, 5, 14, 22, 31, 123456), "2024-03-05 14:22:31.123456",
         "2024-03-05T14:22:31.123456"},
        {at(2024, 3, 5, 14, 22, 31, 123000), "2024-03-05 14:22:31.123", "2024-03-05T14:22:31.123"},
        {at(2024, 3, 5, 14, 0, 0, 1), "2024-03-05 14:00:00.000001", "2024-03-05T14:00:00.000001"},
        {at(2024, 12, 31, 23, 59, 59, 999999), "2024-12-31 23:59:59.999999",
         "2024-12-31T23:59:59.999999"},
        {at(2024, 3, 5, 17, 0, 0, 0, true), "2024-03-05 17:00:00.000Z", "2024-03-05T17:00:00.000Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(queryDateText(c.value), c.query);
        EXPECT_EQ(isoDateTimeText(c.value), c.iso);
    }
}

TEST(DateText, OutOfRangeFieldsNeverCrash) {
    // A negative year keeps its sign over four digits, a negative fraction is held at 0, and one
    // of a second or more is held at 999999.
    EXPECT_EQ(queryDateText(at(-1, 1, 1, 0, 0, 0, -5)), "-0001-01-01 00:00:00.000");
    EXPECT_EQ(isoDateTimeText(at(12345, 1, 1, 0, 0, 0, 5'000'000)), "12345-01-01T00:00:00.999999");
}

TEST(DateText, ReadsTypedDates) {
    EXPECT_EQ(readDateText("05/03/2024"), at(2024, 3, 5));
    EXPECT_EQ(readDateText("29/02/2024"), at(2024, 2, 29));
    // Day and month need two digits and slashes, and the date must exist, so 29 February works
    // only in a leap year. Any trailing text fails.
    for (const char* bad : {"29/02/2023", "5/3/2024", "05-03-2024", "32/01/2024", "05/13/2024", "",
                            "ab/cd/efgh", "05/03/2024 "}) {
        EXPECT_EQ(readDateText(bad), std::nullopt) << bad;
    }
}

} // namespace
