/*
 * Checks calendar arithmetic, the packed 64-bit form, zone conversion and text parsing of
 * DateTime. Pure calendar and text cases run without a clock, while those that need the current
 * time or a zone offset use a fixture that replaces the process-wide clock. That clock reads the
 * fixture's fields on each call, so a test can change the zone halfway through.
 */
#include "platform/time/DateTime.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

class FixedClock : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both functions capture the fixture and read its fields when called, so assigning offset
        // inside a test takes effect at once.
        DateTime::SetClock({[this] { return utcNow; }, [this](int64_t) { return offset; }});
    }
    // The installed functions point into this fixture object, so they must be removed before it is
    // destroyed.
    void TearDown() override { DateTime::ResetClock(); }

    int64_t utcNow = DateTime(2021, 3, 4, 5, 6, 7).Ticks();
    int64_t offset = 8 * DateTime::TicksPerHour;
};

// Day numbers count from 0 at 1 January of year 1. The time 23:59:58 puts each case close to
// midnight, so rounding up instead of cutting off would give the wrong day.
TEST(DateTimeCalendar, DayNumbersAndComponents) {
    struct Case {
        int y, m, d;
        int64_t dayNumber;
        int dayOfWeek;
    } cases[] = {
        {1, 1, 1, 0, 1},           // a Monday
        {1970, 1, 1, 719162, 4},   // Thursday
        {2000, 2, 29, 730178, 2},  // leap day of a century divisible by 400
        {2020, 1, 1, 737424, 3},   // the day seed's reference value
        {2100, 3, 1, 766703, 1},   // 2100 is not a leap year
        {9999, 12, 31, 3652058, 5},
    };
    for (const Case& c : cases) {
        DateTime t(c.y, c.m, c.d, 23, 59, 58);
        EXPECT_EQ(t.DayNumber(), c.dayNumber) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.m);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), 23);
        EXPECT_EQ(t.Second(), 58);
        EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(t.Date(), DateTime(c.y, c.m, c.d));
    }
    // 737424 days times 864000000000 ticks a day.
    EXPECT_EQ(DateTime(2020, 1, 1).Ticks(), 637134336000000000LL);
    EXPECT_FALSE(DateTime::IsValidDate(2100, 2, 29));
    EXPECT_TRUE(DateTime::IsValidDate(2024, 2, 29));
    EXPECT_FALSE(DateTime::IsValidDate(2024, 13, 1));
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).Day(), 29);
    EXPECT_EQ(DateTime(2023, 12, 31, 12).AddHours(12).Year(), 2024);
}

TEST(DateTimeCalendar, TicksAreClampedToTheCalendarRange) {
    EXPECT_EQ(DateTime(-5).Ticks(), 0);
    EXPECT_EQ(DateTime(INT64_MAX).Ticks(), DateTime::MaxTicks);
    // A billion days is about 8.6e20 ticks, more than 64 bits can hold, so the clamp has to work
    // before the value is turned into an integer.
    EXPECT_EQ(DateTime(2020, 1, 1).AddDays(-1e9).Ticks(), 0);
}

TEST(DateTimeBinary, KindInTheTopBitsAndTicksBelow) {
    const int64_t ticks = DateTime(2020, 6, 1, 12).Ticks();
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Unspecified).ToBinary(), ticks);
    // Utc is stored as 1 in the top two bits, hence bit 62; Unspecified is 0 and leaves the ticks
    // unchanged.
    EXPECT_EQ(DateTime(ticks, DateTimeKind::Utc).ToBinary(),
              static_cast<int64_t>(static_cast<uint64_t>(ticks) | (1ull << 62)));
    DateTime u = DateTime::FromBinary(DateTime(ticks, DateTimeKind::Utc).ToBinary());
    EXPECT_EQ(u.Ticks(), ticks);
    EXPECT_EQ(u.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromBinary(0), DateTime());
}

TEST_F(FixedClock, LocalTimesAreStoredAsUtcTicksAndComeBackLocal) {
    DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Ticks(), utcNow + offset);
    EXPECT_EQ(DateTime::UtcNow().Ticks(), utcNow);
    // 05:06:07 UTC plus eight hours is 13:06:07, still the same date.
    EXPECT_EQ(DateTime::Today(), DateTime(2021, 3, 4));

    const int64_t bin = local.ToBinary();
    // Local is stored as 2 in the top two bits, and the lower 62 bits hold the UTC ticks, not the
    // local ones.
    EXPECT_EQ(static_cast<uint64_t>(bin) >> 62, 2u);
    EXPECT_EQ(bin & 0x3FFFFFFFFFFFFFFFLL, utcNow);

    DateTime back = DateTime::FromBinary(bin);
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    EXPECT_EQ(back.Ticks(), local.Ticks());

    // Read again in another zone, the same instant shows that zone's wall clock.
    offset = -5 * DateTime::TicksPerHour;
    EXPECT_EQ(DateTime::FromBinary(bin).Ticks(), utcNow - 5 * DateTime::TicksPerHour);
}

TEST_F(FixedClock, ConversionsBetweenKinds) {
    DateTime utc(DateTime(2021, 1, 1, 20).Ticks(), DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    // 20:00 on 1 January plus eight hours is 04:00 on 2 January.
    EXPECT_EQ(local.Day(), 2);
    EXPECT_EQ(local.Hour(), 4);
    EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
    EXPECT_EQ(local.ToString(), "2021-01-02 04:00:00");
}

TEST(DateTime, TextFormReadsBackAndAnythingElseIsAbsent) {
    const DateTime t(2024, 2, 29, 23, 59, 58);
    ASSERT_TRUE(DateTime::TryParse(t.ToString()));
    EXPECT_EQ(*DateTime::TryParse(t.ToString()), t);
    // Surrounding spaces are accepted, and the earliest date equals a default DateTime.
    EXPECT_EQ(*DateTime::TryParse("  0001-01-01 00:00:00 "), DateTime());
    for (const char* bad :
         {"", "2024-02-30 10:00:00", "2023-02-29 10:00:00", "2024-13-01 10:00:00", "2024-01-01 24:00:00",
          "2024-01-01 10:60:00", "0000-01-01 10:00:00", "2024-01-01T10:00:00", "2024-1-01 10:00:00",
          "2024-01-01 10:00:00x", "1/2/2024 10:00:00 AM", "+024-01-01 10:00:00"}) {
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    }
}

}  // namespace
}  // namespace platform
