#pragma once
// The daily day clock: a daily day starts at hourWhenDayChange o'clock local time; "now" comes
// from platform::DateTime's replaceable clock. The save manager's daily rules and the daily
// screen's controller (DailyEventController) count days with it.
#include <cstdint>

namespace tilehop {

class DailyDayClock {
  public:
    // The hour of the local day at which a new daily day begins.
    static inline int hourWhenDayChange = 0;
    // Debug switch: every day count reads 1 (a new day has always begun).
    static inline bool debugAlwaysTomorrow = false;

    // Whole days (truncated) from hourWhenDayChange o'clock of the calendar day of
    // previousTime (a 64-bit binary date-time) to the current local time. 1 while
    // debugAlwaysTomorrow is on.
    static int DaysSincePreviousTime(int64_t previousTime);
};

}  // namespace tilehop
