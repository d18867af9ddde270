/*
 * Keeps the stamina value in the sign-in store and refills it one point per interval up to
 * kRefillMaximum. CatchUp adds, on awake, the points that fell due before. After a change of the
 * value, UpCountdownTime stores it and starts the CheckForResettingQuestData routine, which counts
 * down to the stored due time and adds the next points. Physical_AD1 and OnVideoRewarded add
 * stamina for a limited number of videos. The routine reads the value back from the store each
 * round, so a change must go through StoreValue to last.
 */
#include "meta/rewards/PhysicalStrength.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/ads/AdvertManager.h"
#include "meta/rewards/ADPhysicalPopup.h"
#include "meta/rewards/WatchAdReward.h"

namespace tilehop {

using platform::DateTime;

namespace {

constexpr int64_t kInterval = PhysicalStrength::kRefillMinutes * DateTime::TicksPerMinute;

}  // namespace

PhysicalStrength* PhysicalStrength::Instance() {
    if (PhysicalStrength* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (PhysicalStrength* found = world.FindObjectOfType<PhysicalStrength>()) {
        instance = found;
        return found;
    }
    engine::GameObject* go = world.CreateGameObject("PhysicalStrength");
    return go->AddComponent<PhysicalStrength>();
}

// The newest component takes over the slot, and its object outlives scene loads so that the
// countdown can go on.
void PhysicalStrength::Awake() {
    instance = this;
    gameObject()->world().DontDestroyOnLoad(gameObject());
    CatchUp();
}

void PhysicalStrength::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// A missing entry gives the fallback silently; text that is not wholly a number, such as "12x",
// gives it with a log entry. The clamp runs in 64 bits before the cast, so a stored 5000000000
// becomes `high` instead of wrapping.
int32_t PhysicalStrength::ReadNumber(SaveManager& save, const char* key, int32_t fallback, int32_t low, int32_t high) {
    const std::optional<std::string> stored = save.GetSignIn(key);
    if (!stored) return fallback;
    int64_t value = 0;
    const char* first = stored->data();
    const char* last = first + stored->size();
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) {
        Logger::LogError(std::string("PhysicalStrength: unreadable \"") + key + "\" = \"" + *stored + "\"; using " +
                         std::to_string(fallback));
        return fallback;
    }
    return static_cast<int32_t>(std::clamp<int64_t>(value, low, high));
}

std::optional<DateTime> PhysicalStrength::ReadDate(SaveManager& save, const char* key) {
    const std::optional<std::string> stored = save.GetSignIn(key);
    if (!stored) return std::nullopt;
    return DateTime::TryParse(*stored);
}

void PhysicalStrength::StoreDate(SaveManager& save, const char* key, const DateTime& time) {
    save.SetSignIn(key, time.ToString());
}

std::optional<DateTime> PhysicalStrength::ReadDueTime(SaveManager& save) {
    std::optional<DateTime> due = ReadDate(save, kCountdownKey);
    const DateTime now = DateTime::Now();
    // A clock set back would leave the due time far ahead, so it is pulled in to one interval from
    // now. If the interval were 10 minutes, a due time of 12:00 read at 9:00 would become 9:10.
    if (due && *due > now.AddTicks(kInterval)) {
        due = now.AddTicks(kInterval);
        StoreDate(save, kCountdownKey, *due);
    }
    return due;
}

// Clamps the field as well as the stored text, so callers change PhysicalValues first and call
// this after.
void PhysicalStrength::StoreValue(SaveManager& save) {
    PhysicalValues = std::clamp(PhysicalValues, 0, kStoredMaximum);
    save.SetSignIn(kValuesKey, std::to_string(PhysicalValues));
}

// Compares calendar days, not elapsed time: 23:59 and 00:01 two minutes later are different days.
bool PhysicalStrength::IsOneDay(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// Negative time counts as zero and part seconds are dropped: 125.9 seconds give "02:05".
std::string PhysicalStrength::FormatCountdown(int64_t ticks) {
    if (ticks < 0) ticks = 0;
    const int64_t seconds = ticks / DateTime::TicksPerSecond;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((seconds / 60) % 60),
                  static_cast<int>(seconds % 60));
    return text;
}

void PhysicalStrength::CatchUp() {
    today = DateTime::Now();
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    yesterday = ReadDate(*save, kDayKey).value_or(DateTime());
    if (!save->GetSignIn(kValuesKey)) {
        save->SetSignIn(kValuesKey, std::to_string(kRefillMaximum));
        save->SetSignIn(kNumberKey, "1");
        StoreDate(*save, kCountdownKey, today);
    }
    const int32_t number = ReadNumber(*save, kNumberKey, 1, 1, kVideoLimit + 1);
    // `yesterday` holds the day of the last rewarded video, or a default date when none is stored.
    // On any other day the video number starts again at 1.
    if (!IsOneDay(today, yesterday) && number != 1) {
        save->SetSignIn(kNumberKey, "1");
        Logger::LogError("每天第一次赋值体力看广告次数！");
    }
    PhysicalValues = ReadNumber(*save, kValuesKey, kRefillMaximum, 0, kStoredMaximum);
    PhysicalValuesText = std::to_string(PhysicalValues);
    // A full value needs no refill, so a passed due time may stay stored; UpCountdownTime replaces
    // it once the value is below the maximum.
    if (PhysicalValues >= kRefillMaximum) return;

    const DateTime now = DateTime::Now();
    const std::optional<DateTime> due = ReadDueTime(*save);
    if (!due || *due >= now) return;
    const double elapsedMinutes = static_cast<double>(now.Ticks() - due->Ticks()) / DateTime::TicksPerMinute;
    // The due time itself brings one point, and each full interval after it one more. If the
    // interval were 10 minutes, a value of 2 read 25 minutes past due would give 2.5 + 2 + 1 =
    // 5.5, cut to 5, with the next point due in 10 - 5 = 5 minutes.
    const double refilled = elapsedMinutes / kRefillMinutes + PhysicalValues + 1;
    if (refilled < kRefillMaximum) {
        PhysicalValues = static_cast<int32_t>(refilled);
        StoreValue(*save);
        const double left = kRefillMinutes - std::fmod(elapsedMinutes, static_cast<double>(kRefillMinutes));
        StoreDate(*save, kCountdownKey, now.AddSeconds(left * 60.0));
    } else {
        PhysicalValues = kRefillMaximum;
        StoreValue(*save);
        Logger::LogError("体力增加是否走了这个位置！");
    }
    save->Save(SaveDataType::SignIn, false);
    PhysicalValues = ReadNumber(*save, kValuesKey, PhysicalValues, 0, kStoredMaximum);
    PhysicalValuesText = std::to_string(PhysicalValues);
}

void PhysicalStrength::SetScreenTexts(engine::Text* countdown, engine::Text* value) {
    countdownTextTarget = countdown;
    valueTextTarget = value;
}

void PhysicalStrength::UpdateRefreshTimer(const std::string& remainingTime) {
    GameCountTimeText = remainingTime;
    PhysicalValuesText = std::to_string(PhysicalValues);
    if (engine::Text* text = countdownTextTarget.Get()) text->SetText(GameCountTimeText);
    if (engine::Text* text = valueTextTarget.Get()) text->SetText(PhysicalValuesText);
}

void PhysicalStrength::UpCountdownTime() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) {
        UpdateRefreshTimer(PhysicalValues < kRefillMaximum ? GameCountTimeText : std::string());
        return;
    }
    StoreValue(*save);
    save->Save(SaveDataType::SignIn, false);
    Logger::LogError("当前体力存入的时间是：" + save->GetSignIn(kCountdownKey).value_or(""));
    if (PhysicalValues < kRefillMaximum) {
        const DateTime now = DateTime::Now();
        const std::optional<DateTime> due = ReadDueTime(*save);
        // A due time still ahead is kept, so a further change of stamina during a countdown does
        // not restart the wait.
        if (!due || *due < now) StoreDate(*save, kCountdownKey, now.AddTicks(kInterval));
        // Only one routine may run, or two could each add a point for the same due time.
        if (ie) StopCoroutine(ie);
        ie = StartCoroutine(CheckForResettingQuestData());
    } else {
        UpdateRefreshTimer("");
    }
}

engine::Routine PhysicalStrength::CheckForResettingQuestData() {
    if (SaveManager* save = SaveManager::Instance()) {
        save->Save(SaveDataType::SignIn, false);
        const std::optional<DateTime> due = ReadDueTime(*save);
        if (due && *due > DateTime::Now()) time_QuestResetTimer = *due;
    }
    while (true) {
        SaveManager* save = SaveManager::Instance();
        if (save == nullptr) co_return;
        PhysicalValues = ReadNumber(*save, kValuesKey, PhysicalValues, 0, kStoredMaximum);
        DateTime now = DateTime::Now();
        if (time_QuestResetTimer > now.AddTicks(kInterval)) time_QuestResetTimer = now.AddTicks(kInterval);
        differenceInTime = time_QuestResetTimer.Ticks() - now.Ticks();
        // The loop wakes about once a second, so a rest of one second or less already counts as
        // due.
        if (differenceInTime <= DateTime::TicksPerSecond) {
            differenceInTime = 0;
            co_await engine::NextFrame();
            // Fetched again because the save manager may have gone during the frame waited.
            save = SaveManager::Instance();
            if (save == nullptr) co_return;
            // At the maximum no point is added and no new due time is set; the routine goes on
            // with an empty countdown text.
            if (PhysicalValues < kRefillMaximum) {
                now = DateTime::Now();
                time_QuestResetTimer = now.AddTicks(kInterval);
                StoreDate(*save, kCountdownKey, time_QuestResetTimer);
                PhysicalValues += 1;
                StoreValue(*save);
                Logger::LogError("体力值未满，重新开始下一个体力计算");
                save->Save(SaveDataType::SignIn, false);
            }
        }
        UpdateRefreshTimer(PhysicalValues < kRefillMaximum ? FormatCountdown(differenceInTime) : std::string());
        co_await engine::WaitForSecondsRealtime(1.0);
    }
}

void PhysicalStrength::Physical_AD() {
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->OpenPopup(ADPhysicalPopup::kPopupId);
}

void PhysicalStrength::Physical_AD1() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    // The stored number is that of the next video. If the limit were 3, numbers 1 to 3 would let a
    // video play and 4 would refuse it.
    if (ReadNumber(*save, kNumberKey, 1, 1, kVideoLimit + 1) > kVideoLimit) return;
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    // The result can arrive after this component is gone, so the callback holds a handle and
    // checks it, not a bare pointer.
    engine::Handle<PhysicalStrength> self(this);
    ads->onRewardVideoResult = [self](bool result) {
        if (PhysicalStrength* stamina = self.Get()) stamina->OnVideoRewarded(result);
    };
    ads->rewardOwner = this;
    ads->ShowRewardVideo();
}

void PhysicalStrength::OnVideoRewarded(bool result) {
    if (!result) return;
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    Logger::LogError("体力广告成功观看！");
    // The cap is kStoredMaximum, not kRefillMaximum. The stored due time is left alone, so a
    // running countdown goes on.
    PhysicalValues = std::min(PhysicalValues + kVideoReward, kStoredMaximum);
    StoreValue(*save);
    UpdateRefreshTimer(PhysicalValues < kRefillMaximum ? GameCountTimeText : std::string());
    const int32_t number = ReadNumber(*save, kNumberKey, 1, 1, kVideoLimit + 1);
    save->SetSignIn(kNumberKey, std::to_string(std::min(number + 1, kVideoLimit + 1)));
    // The day of every rewarded video is kept, so a restart on the same day keeps the count.
    yesterday = DateTime::Now();
    StoreDate(*save, kDayKey, yesterday);
    save->Save(SaveDataType::SignIn, false);
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) {
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set(WatchAdReward::kTili, int32_t{kVideoReward});
        manager->OpenPopup(WatchAdReward::kPopupId, messages);
    }
    ADPhysicalPopup* popup = ADPhysicalPopup::Instance();
    // Closes the offer the way its own close button does, and only while it is showing.
    if (popup != nullptr && popup->gameObject()->ActiveInHierarchy()) popup->OnCloseButtonPressed();
}

}  // namespace tilehop
