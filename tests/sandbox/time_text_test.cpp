/*
 * Checks the date and time text helpers with the process zone fixed to São Paulo. ISO texts with
 * and without a zone are read as the same instant, and invalid texts are refused. Query days are
 * read at local midnight, and birthdates are normalised to ISO dates. Instants are counted in
 * milliseconds, as the offsets below show.
 */
#include "sandbox/time_text.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace pdv::sandbox {
namespace {

// Fixes the business clock's zone for the test (São Paulo has had no summer time since 2019).
class TimeTextTest : public ::testing::Test {
protected:
    // Remembers whether TZ was set, and its value, so that TearDown can restore the environment
    // exactly.
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        saved_ = zone ? zone : "";
        hadZone_ = zone != nullptr;
        setenv("TZ", "America/Sao_Paulo", 1);
        // tzset makes the C library read TZ again. Without it, the change may not reach the
        // conversions.
        tzset();
    }
    void TearDown() override {
        if (hadZone_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string saved_;
    bool hadZone_ = false;
};

TEST_F(TimeTextTest, IsoTextsWithAndWithoutZoneGiveTheSameInstant) {
    auto utc = parseIsoDateTime("2024-03-05T17:00:00.000Z");
    ASSERT_TRUE(utc);
    // 14:00 local at −03:00 is 17:00 UTC, the same instant as the Z text.
    EXPECT_EQ(parseIsoDateTime("2024-03-05T14:00:00.000"), utc) << "no zone reads as local";
    EXPECT_EQ(parseIsoDateTime("2024-03-05T14:00:00-03:00"), utc);
    EXPECT_EQ(parseIsoDateTime("2024-03-05T14:00:00.000123"), utc) << "microseconds are dropped";
    EXPECT_EQ(utcIso(*utc), "2024-03-05T17:00:00.000Z");
    // Adding 123 shows up as .123, so instants count milliseconds.
    EXPECT_EQ(localIso(*utc + 123), "2024-03-05T14:00:00.123-03:00");
    EXPECT_EQ(localDisplay(*utc), "05/03/2024 14:00");
}

TEST_F(TimeTextTest, RefusesTextsThatAreNotDateTimes) {
    for (const char* text : {"", "2024-03-05", "2024-02-30T10:00:00", "2024-03-05T25:00:00",
                             "2024-03-05T10:00:00+3", "2024-03-05T10:00:00.Z", "amanhã"})
        EXPECT_FALSE(parseIsoDateTime(text)) << text;
}

TEST_F(TimeTextTest, QueryDaysCountOnlyTheirDate) {
    auto day = parseQueryDay("2024-03-05 14:22:31.123456");
    ASSERT_TRUE(day);
    EXPECT_EQ(localIso(*day), "2024-03-05T00:00:00.000-03:00");
    EXPECT_EQ(parseQueryDay("2024-03-05"), day);
    // Five hours into a day, asking for an offset of one day gives the next local midnight, 24
    // hours after the start.
    EXPECT_EQ(localDayStartOffset(*day + 5 * 3600000, 1) - *day, 24 * 3600000);
    EXPECT_FALSE(parseQueryDay("05/03/2024"));
}

TEST_F(TimeTextTest, BirthdatesAreKeptAsIsoDates) {
    EXPECT_EQ(normaliseBirthdate("21/01/1978"), "1978-01-21");
    EXPECT_EQ(normaliseBirthdate("1978-01-21"), "1978-01-21");
    // Empty text is accepted and stays empty, while invalid dates are refused.
    EXPECT_EQ(normaliseBirthdate(""), "");
    EXPECT_FALSE(normaliseBirthdate("31/02/1978"));
    // A one-digit month or a two-digit year is refused, not widened.
    EXPECT_FALSE(normaliseBirthdate("21/1/78"));
}

} // namespace
} // namespace pdv::sandbox
