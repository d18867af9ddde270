/*
 * Tells how far the daily challenge's day has run, from the local time and the shared settings in
 * DailyDayClock. Instance and the two lifecycle methods keep one remembered component, while the
 * calculations are static and work without it. A screen starts CountDownCoroutine with its label,
 * and the routine keeps that text current.
 */
#include "meta/daily/DailyEventController.h"

#include <cstdio>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

using platform::DateTime;

DailyEventController* DailyEventController::Instance() {
    if (DailyEventController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (DailyEventController* found = world.FindObjectOfType<DailyEventController>()) {
        instance = found;
        return found;
    }
    // Not stored here: the new component's Awake puts itself into instance.
    return world.CreateGameObject(kObjectName)->AddComponent<DailyEventController>();
}

void DailyEventController::Awake() {
    if (!instance) instance = this;
}

// A second component that is destroyed must not clear the remembered one.
void DailyEventController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

int DailyEventController::DaysSincePreviousTime(int64_t previousTime) {
    return DailyDayClock::DaysSincePreviousTime(previousTime);
}

std::string DailyEventController::NextDayCountdownAt(const DateTime& now) {
    // With hourWhenDayChange 5 and now at 03:00, next is 05:00 tomorrow, 26 hours away; the hour
    // part modulo 24 below makes that "02:00:00", the time to 05:00 today.
    const DateTime next = now.Date().AddHours(hourWhenDayChange).AddDays(1);
    int64_t span = next.Ticks() - now.Ticks();
    if (span < 0) span = 0;
    const int64_t seconds = span / DateTime::TicksPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>((seconds / 3600) % 24),
                  static_cast<int>((seconds / 60) % 60), static_cast<int>(seconds % 60));
    return text;
}

std::string DailyEventController::GetNextDayFormattedCountown() { return NextDayCountdownAt(Now()); }

int32_t DailyEventController::DaySeed(const DateTime& day) { return static_cast<int32_t>(day.DayNumber()); }

engine::Routine DailyEventController::CountDownCoroutine(engine::Handle<engine::Text> text) {
    while (true) {
        if (engine::Text* label = text.Get()) label->SetText(GetNextDayFormattedCountown());
        co_await engine::NextFrame();
    }
}

}  // namespace tilehop
