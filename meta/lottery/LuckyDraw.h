#pragma once
// "Lucky draw": the main menu's prize wheel. A spin costs a free spin (a multiplier prize
// costs none); at most three are held by the refill, one comes back every five minutes (also
// for the time the program was closed), and a video gives three more on top. A spin turns the
// wheel for ContinuousTime seconds at Speed degrees a second, then eases it in 4 s onto the
// prize's stop angle and grants the prize (LotteryTable) with its popup.
//
// The state lives in the sign-in section's store, as text: "_freeNumber" (free spins,
// created "3"), "CountDown" (when the next free spin is due, created now), "LotteryNumber"
// (the draw counter, created "0") and "DrawMultiple" (the multiplier the next spin's prize
// is taken by, created "1"). Stored values that do not read back take their starting value;
// the spins and the counter are clamped to sane ranges, the multiplier to 1, 3 or 5; a due
// time more than five minutes ahead (the clock was set back) becomes now + 5 minutes.
//
// The draw counter advances with every ordinary draw except while it stands at a milestone
// (50, 100, 150), where the character rolls can come up; winning the milestone's character
// moves it on, so the later milestones are reachable. Every prize is saved at once with its
// section (coins with the in-game one, the character with the main-menu one, spins, stamina
// and the counter with the sign-in one).
//
// A press while a spin runs (until its prize is granted) or without free spins is ignored. A
// panel closed while the wheel eases out grants the prize when it is shown again.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class SaveManager;

class LuckyDraw : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(LuckyDraw)
  public:
    static constexpr const char* kPanelId = "Lucky draw";
    static constexpr const char* RaffleAds_Doubled_Popup = "RaffleAdsDoubledPopup";
    static constexpr const char* AD_Physical_Popup = "ADPhysicalPopup";
    static constexpr const char* kFreeKey = "_freeNumber";
    static constexpr const char* kCountDownKey = "CountDown";
    static constexpr const char* kLotteryNumberKey = "LotteryNumber";
    static constexpr const char* kDrawMultipleKey = "DrawMultiple";
    static constexpr int32_t kRefillMaximum = 3;
    static constexpr int32_t kRefillMinutes = 5;
    static constexpr int32_t kVideoSpins = 3;
    static constexpr int32_t kMaximumSpins = 9999;
    static constexpr int32_t kMaximumDraws = 1'000'000;
    static constexpr float kStopSeconds = 4.0f;

    // The multiplier of the running spin (1 when none).
    static inline int32_t DrawMultiple = 1;

    float ContinuousTime = 5.0f;
    float Speed = -1000.0f;
    float Angle = 0.0f;
    engine::Handle<engine::GameObject> DrawArea;
    int32_t probability = 0;
    // The prize amounts (entries 0 to 4).
    std::vector<int32_t> coins{50, 100, 2, 5, 3};
    engine::Handle<engine::Text> GameCountTimeText;
    engine::Handle<engine::Text> PhysicalValuesText;
    engine::Handle<engine::Text> free_Text;
    engine::Handle<engine::Text> countdown_Text;
    // Shown only in debug mode.
    std::vector<engine::Handle<engine::GameObject>> debugObjects;

    int32_t _freeNumber = kRefillMaximum;
    int32_t Lottery_number = 0;
    // The time left until the next free spin, in ticks.
    int64_t differenceInTime = 0;
    platform::DateTime time_QuestResetTimer;
    engine::RoutineHandle ie;

    // The next spin's roll instead of a random one (tests and the debug build).
    std::optional<int32_t> nextRoll;

    static LuckyDraw* Instance() { return instance.Get(); }

    // The spin button.
    void SetTime();
    // Three spins for a rewarded video.
    void Two_Button_ad();
    // Keeps the running spin's multiplier for the next spin, for a rewarded video.
    void ADButton();

    // Whether a spin runs (from the press until its prize is granted).
    bool IsSpinning() const { return spinning_; }
    bool IsTurning() const { return _isRotate; }
    void UpdateRefreshTimer(const std::string& remainingTime);
    // The localised "Free", four spaces, the count, " / 3" (shown again when the language
    // changes).
    std::string FreeText() const;

    // "SetTime", "Two_Button_ad".
    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetAngle(int32_t roll);
    void GetRewarded(int32_t roll);
    // Grants the spin's prize after `wait` seconds (the wheel's easing out).
    engine::Routine RewardInterface(float wait);
    engine::Routine StaminaCountdown();
    void RestartRefill();
    void RefreshFreeText();
    int32_t Amount(int32_t entry) const;
    void StoreFree(SaveManager& save);

    static int32_t ReadNumber(SaveManager& save, const char* key, int32_t fallback, int32_t low, int32_t high);
    static int32_t ReadMultiple(SaveManager& save);
    // The stored due time made sane (none when absent or unreadable).
    static std::optional<platform::DateTime> ReadDueTime(SaveManager& save);
    static void StoreDueTime(SaveManager& save, const platform::DateTime& due);

    engine::EventToken languageToken_{};
    bool _isRotate = false;
    bool spinning_ = false;
    float _time = 0.0f;

    static inline engine::Handle<LuckyDraw> instance;
};

}  // namespace tilehop
