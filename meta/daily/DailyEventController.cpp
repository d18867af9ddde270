#include "meta/daily/DailyEventController.h"

namespace tilehop {

int DailyEventController::DaysSincePreviousTime(int64_t previousTime) {
    return DailyDayClock::DaysSincePreviousTime(previousTime);
}

}  // namespace tilehop
