#pragma once
// Stamina: the points an adventure level costs. One component for the whole run of the
// program (kept across scene changes); Instance() gives it, creating it when there is none.
//
// The values live in the sign-in section's key-value store, as text: "PhysicalValues" (the
// stamina, decimal, created "20"), "PhysicalNumber" (the number of the next stamina video of
// the day, created "1"; videos are allowed while it is at most 5), "PhysicalCountdown" (when
// the next point is due) and "physicalStrengthDay" (the day of the last stamina video).
// Date-times are stored as "yyyy-MM-dd HH:mm:ss"; a text that does not read back counts as
// absent. Numbers that do not read back take their starting value; all are clamped to sane
// ranges.
//
// The refill gives one point every five minutes up to 20, also for the time the program was
// closed (the catch-up when the component is created). Rewards may take the value above 20.
// "Now" is platform::DateTime::Now(), whose clock tests replace. Elapsed time is never
// negative: a due time more than five minutes ahead (the clock was set back) becomes now +
// 5 minutes.
//
// A screen that shows stamina hands its two texts over (SetScreenTexts) and calls
// UpCountdownTime; the countdown text reads "MM:SS" while refilling and is empty at 20 or
// more.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "gameplay/run/IStamina.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class SaveManager;

class PhysicalStrength : public engine::Component, public IStamina {
    ENGINE_COMPONENT(PhysicalStrength)

  public:
    static constexpr const char* kValuesKey = "PhysicalValues";
    static constexpr const char* kNumberKey = "PhysicalNumber";
    static constexpr const char* kCountdownKey = "PhysicalCountdown";
    static constexpr const char* kDayKey = "physicalStrengthDay";
    static constexpr int32_t kRefillMaximum = 20;
    static constexpr int32_t kRefillMinutes = 5;
    static constexpr int32_t kVideoReward = 10;
    static constexpr int32_t kVideoLimit = 5;
    // The largest stamina kept; a stored value outside 0..kStoredMaximum is clamped.
    static constexpr int32_t kStoredMaximum = 99999;

    int32_t PhysicalValues = kRefillMaximum;
    // The time left until the next point, in ticks.
    int64_t differenceInTime = 0;
    // When the next point is due.
    platform::DateTime time_QuestResetTimer;
    // The countdown routine started by UpCountdownTime.
    engine::RoutineHandle ie;
    // The texts of the screen that shows stamina now.
    std::string GameCountTimeText;
    std::string PhysicalValuesText;
    engine::Handle<engine::Text> countdownTextTarget;
    engine::Handle<engine::Text> valueTextTarget;

    // When the component started, and the day of the last stamina video (the earliest
    // date-time when none is stored).
    static inline platform::DateTime today;
    static inline platform::DateTime yesterday;

    static PhysicalStrength* Instance();
    static PhysicalStrength* CurrentInstance() { return instance.Get(); }

    // The screen's countdown and value texts (either may be null).
    void SetScreenTexts(engine::Text* countdown, engine::Text* value);
    // Stores and saves the stamina and (re)starts the countdown while below 20; at 20 or more
    // the countdown text is cleared.
    void UpCountdownTime();
    void UpdateRefreshTimer(const std::string& remainingTime);
    engine::Routine CheckForResettingQuestData();
    static bool IsOneDay(const platform::DateTime& a, const platform::DateTime& b);
    // "MM:SS" of the minutes and seconds parts of a time span in ticks.
    static std::string FormatCountdown(int64_t ticks);

    // Opens "ADPhysicalPopup".
    void Physical_AD();
    // The stamina video: nothing once the day's five videos are used; else a rewarded video
    // whose reward adds 10 points, counts the video, stores its day, saves and opens
    // "WatchAdReward" with {"tili": 10}.
    void Physical_AD1();

    // ---- IStamina
    int32_t StaminaPoints() const override { return PhysicalValues; }
    void SpendStaminaPoint() override {
        PhysicalValues -= 1;
        UpCountdownTime();
    }
    std::string StaminaCountdownText() const override { return GameCountTimeText; }
    void ShowStamina() override { UpCountdownTime(); }
    // The screen's texts are written from now on, at once and on every countdown step.
    void ShowStaminaOn(engine::Handle<engine::Text> countdownText, engine::Handle<engine::Text> pointsText) override {
        SetScreenTexts(countdownText.Get(), pointsText.Get());
        UpCountdownTime();
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The catch-up for the time the program was closed (once, when created).
    void CatchUp();
    void OnVideoRewarded(bool result);
    void StoreValue(SaveManager& save);
    static int32_t ReadNumber(SaveManager& save, const char* key, int32_t fallback, int32_t low, int32_t high);
    static std::optional<platform::DateTime> ReadDate(SaveManager& save, const char* key);
    static void StoreDate(SaveManager& save, const char* key, const platform::DateTime& time);
    // The stored due time, made sane: absent stays absent; more than five minutes ahead
    // becomes now + 5 minutes (stored).
    static std::optional<platform::DateTime> ReadDueTime(SaveManager& save);

    static inline engine::Handle<PhysicalStrength> instance;
};

}  // namespace tilehop
