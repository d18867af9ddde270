#pragma once
// The daily challenge's day clock. The day count itself (DailyDayClock) lives in the
// application core, which the save manager's daily rules use; the settings here are the
// clock's settings. A daily day begins at hourWhenDayChange o'clock local time (0: midnight).
//
// Instance: the remembered controller; else the first one in the loaded scenes; else a new
// object "Daily Event Controller" with one (it belongs to the current scene).
#include <cstdint>
#include <string>

#include "core/util/DailyDayClock.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class DailyEventController : public engine::Component {
    ENGINE_COMPONENT(DailyEventController)

  public:
    static constexpr const char* kObjectName = "Daily Event Controller";

    // The hour of the local day at which a new daily day begins.
    static inline int& hourWhenDayChange = DailyDayClock::hourWhenDayChange;
    // Debug switch: every day count reads 1 (a new day has always begun).
    static inline bool& debugAlwaysTomorrow = DailyDayClock::debugAlwaysTomorrow;

    static DailyEventController* Instance();

    // The local date and time.
    static platform::DateTime Now() { return platform::DateTime::Now(); }

    // Whole days (truncated) from hourWhenDayChange o'clock of the calendar day of
    // previousTime (a 64-bit binary date-time) to the current local time. 1 while
    // debugAlwaysTomorrow is on.
    static int DaysSincePreviousTime(int64_t previousTime);

    // The time left until the next day begins, "HH:MM:SS" (hours, minutes and seconds
    // parts: exactly at the day change it reads "00:00:00").
    static std::string GetNextDayFormattedCountown();
    static std::string NextDayCountdownAt(const platform::DateTime& now);

    // The daily challenge's seed of a day: whole days from 1 January of the year 1 to it.
    static int32_t DaySeed(const platform::DateTime& day);

    // Sets text to the countdown on every frame, without end; it stops when the component
    // that runs it (the screen that started it) is deactivated or destroyed.
    static engine::Routine CountDownCoroutine(engine::Handle<engine::Text> text);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<DailyEventController> instance;
};

}  // namespace tilehop
