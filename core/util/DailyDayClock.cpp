/*
 * Counts whole days from a stored time's daily start hour to now, clamped to the int range.
 */
#include "core/util/DailyDayClock.h"

#include <limits>

#include "platform/time/DateTime.h"

namespace tilehop {

int DailyDayClock::DaysSincePreviousTime(int64_t previousTime) {
    if (debugAlwaysTomorrow) return 1;
    using platform::DateTime;
    const DateTime previous = DateTime::FromBinary(previousTime);
    // With hour 4, a stored 10:00 on the 5th counts from 04:00 that day: 03:00 on the 6th gives 0,
    // 04:00 gives 1.
    const DateTime dayStart = previous.Date().AddHours(hourWhenDayChange);
    const int64_t ticks = DateTime::Now().Ticks() - dayStart.Ticks();
    // Integer division truncates towards zero, as a whole-day count should.
    const int64_t days = ticks / DateTime::TicksPerDay;
    if (days > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (days < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(days);
}

}  // namespace tilehop
