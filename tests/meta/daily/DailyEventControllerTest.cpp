/*
 * Tests the day arithmetic behind daily events: whole days since a stored time, the countdown to
 * the next day, the seed of a day and the routine that writes the countdown to a label. The clock
 * is replaced by one with a chosen local time and UTC offset, so results do not depend on the
 * machine. That clock and the controller's static settings outlive a test, so the fixture puts
 * them back afterwards.
 */
#include "meta/daily/DailyEventController.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "platform/time/DateTime.h"

namespace tilehop {

namespace {

using platform::DateTime;
using platform::DateTimeKind;

class DailyEventControllerTest : public ::testing::Test {
  protected:
    void TearDown() override {
        DateTime::ResetClock();
        DailyEventController::hourWhenDayChange = 0;
        DailyEventController::debugAlwaysTomorrow = false;
    }
    // Local time runs offsetHours ahead of UTC.
    void SetLocalNow(const DateTime& local, int offsetHours) {
        const int64_t offset = offsetHours * DateTime::TicksPerHour;
        const int64_t utc = local.Ticks() - offset;
        // The clock hands out UTC and the offset separately: local 23:59 with offset 8 becomes
        // 15:59 UTC, and adding the offset gives 23:59 again.
        DateTime::SetClock({[utc] { return utc; }, [offset](int64_t) { return offset; }});
    }
};

// Counting starts at the beginning of the previous day: 10 March 08:00 to 12 March 07:00 is 47
// hours, yet 55 from midnight, so 2 days. With the clock set back, midnight of the 12th lies 39
// hours ahead, and dropping the part day gives -1, not -2.
TEST_F(DailyEventControllerTest, CountsWholeDaysFromTheStartOfThePreviousDay) {
    struct Case {
        DateTime previousLocal;
        DateTime nowLocal;
        int hourWhenDayChange;
        int days;
    };
    const Case cases[] = {
        {DateTime(2024, 3, 10, 23, 0, 0), DateTime(2024, 3, 10, 23, 59, 0), 0, 0},
        {DateTime(2024, 3, 10, 23, 0, 0), DateTime(2024, 3, 11, 0, 1, 0), 0, 1},
        {DateTime(2024, 3, 10, 23, 59, 0), DateTime(2024, 3, 11, 0, 1, 0), 0, 1},
        {DateTime(2024, 3, 11, 0, 1, 0), DateTime(2024, 3, 11, 23, 59, 0), 0, 0},
        {DateTime(2024, 3, 10, 8, 0, 0), DateTime(2024, 3, 12, 7, 0, 0), 0, 2},
        {DateTime(2024, 2, 28, 12, 0, 0), DateTime(2024, 3, 1, 0, 0, 0), 0, 2},  // leap day between
        {DateTime(2024, 3, 10, 5, 0, 0), DateTime(2024, 3, 11, 4, 0, 0), 5, 0},  // day starts at 05:00
        {DateTime(2024, 3, 10, 5, 0, 0), DateTime(2024, 3, 11, 5, 0, 0), 5, 1},
        {DateTime(2024, 3, 12, 9, 0, 0), DateTime(2024, 3, 10, 9, 0, 0), 0, -1},  // the clock went back
    };
    for (int offset : {0, 8, -5}) {
        for (const Case& c : cases) {
            DailyEventController::hourWhenDayChange = c.hourWhenDayChange;
            // The clock must be set before the stored value is built, since turning a local time
            // into UTC ticks uses the current offset.
            SetLocalNow(c.nowLocal, offset);
            // Stored as a local time: its UTC ticks with the local kind.
            const int64_t stored = DateTime(c.previousLocal.Ticks(), DateTimeKind::Local).ToBinary();
            EXPECT_EQ(DailyEventController::DaysSincePreviousTime(stored), c.days)
                << c.previousLocal.ToString() << " -> " << c.nowLocal.ToString() << " offset " << offset;
        }
    }
}

TEST_F(DailyEventControllerTest, NeverSetTimesAndTheDebugSwitch) {
    SetLocalNow(DateTime(2024, 3, 10, 12, 0, 0), 0);
    // Zero is the first day of the calendar, so a time that was never stored yields today's full
    // day number.
    EXPECT_EQ(DailyEventController::DaysSincePreviousTime(0), DateTime(2024, 3, 10).DayNumber());
    DailyEventController::debugAlwaysTomorrow = true;
    EXPECT_EQ(DailyEventController::DaysSincePreviousTime(0), 1);
    EXPECT_EQ(DailyEventController::DaysSincePreviousTime(DateTime::Now().ToBinary()), 1);
}

TEST_F(DailyEventControllerTest, CountdownToTheNextDayAndTheDaySeed) {
    const std::pair<DateTime, const char*> cases[] = {
        {DateTime(2024, 3, 10, 16, 54, 51), "07:05:09"},
        {DateTime(2024, 3, 10, 23, 59, 59), "00:00:01"},
        {DateTime(2024, 3, 11, 0, 0, 0), "00:00:00"},  // a whole day, whose hours part is 0
        {DateTime(2024, 3, 11, 0, 0, 1), "23:59:59"},
    };
    for (const auto& [now, text] : cases) EXPECT_EQ(DailyEventController::NextDayCountdownAt(now), text);
    // Days since 1 January of year 1: 2023 years of 365 days plus 490 leap days make 738885,
    // whatever the hour.
    EXPECT_EQ(DailyEventController::DaySeed(DateTime(2024, 1, 1)), 738885);
    EXPECT_EQ(DailyEventController::DaySeed(DateTime(2024, 1, 1, 23, 59, 59)), 738885);

    // The screen's routine writes the countdown of the current time every frame.
    engine::World world;
    engine::HeadlessRunner run(world);
    SetLocalNow(DateTime(2024, 3, 10, 16, 54, 51), 8);
    engine::Text* label = world.CreateGameObject("Left")->AddComponent<engine::Text>();
    DailyEventController* clock = DailyEventController::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(DailyEventController::Instance(), clock);
    label->StartCoroutine(DailyEventController::CountDownCoroutine(label));
    run.Step();
    EXPECT_EQ(label->text, "07:05:09");
    // The clock jumps while the routine is running, so the next frame proves that it reads the
    // time anew.
    SetLocalNow(DateTime(2024, 3, 10, 23, 59, 59), 8);
    run.Step();
    EXPECT_EQ(label->text, "00:00:01");
}

}  // namespace

}  // namespace tilehop
