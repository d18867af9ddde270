#include "meta/daily/DailyEventController.h"

int DailyEventController::DaysSincePreviousTime(int64_t previousTime) {
    return DailyDayClock::DaysSincePreviousTime(previousTime);
}
