#pragma once
// The daily challenge's day clock component. The clock itself (DailyDayClock) lives in the
// application core, which the save manager's daily rules use; the settings here are the
// clock's settings.
#include <cstdint>

#include "core/util/DailyDayClock.h"
#include "engine/scene/Component.h"

namespace tilehop {

class DailyEventController : public engine::Component {
    ENGINE_COMPONENT(DailyEventController)

  public:
    // The hour of the local day at which a new daily day begins.
    static inline int& hourWhenDayChange = DailyDayClock::hourWhenDayChange;
    // Debug switch: every day count reads 1 (a new day has always begun).
    static inline bool& debugAlwaysTomorrow = DailyDayClock::debugAlwaysTomorrow;

    // Whole days (truncated) from hourWhenDayChange o'clock of the calendar day of
    // previousTime (a 64-bit binary date-time) to the current local time. 1 while
    // debugAlwaysTomorrow is on.
    static int DaysSincePreviousTime(int64_t previousTime);
};

}  // namespace tilehop
