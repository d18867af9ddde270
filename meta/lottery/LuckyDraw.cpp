/*
 * Runs the wheel's spins and keeps the stock of spins that pays for them. SetTime fixes the roll
 * and the stop angle, Update turns the wheel and then eases it to that angle, and RewardInterface
 * grants the prize, opens the popup and books the spin. Spins come back through StaminaCountdown,
 * through the catch-up in OnEnable and through a rewarded video. Counts, multiplier and due time
 * are kept as text in the save's sign-in section, where SetSignIn has to be followed by a Save of
 * that section.
 */
#include "meta/lottery/LuckyDraw.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "meta/ads/AdvertManager.h"
#include "meta/lottery/LotteryTable.h"
#include "meta/lottery/RaffleAdsDoubledPopup.h"
#include "meta/rewards/PhysicalStrength.h"
#include "meta/rewards/WatchAdReward.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using platform::DateTime;
using Manager = Varel::GuiManager::GuiPanelManager;
constexpr int64_t kInterval = LuckyDraw::kRefillMinutes * DateTime::TicksPerMinute;

void OpenPopup(const char* id, Varel::GuiManager::PanelMessages messages) {
    if (Manager* manager = Manager::Instance()) manager->OpenPopup(id, std::move(messages));
}

}  // namespace

void LuckyDraw::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("ContinuousTime", ContinuousTime);
    v.Field("Speed", Speed);
    v.Field("DrawArea", DrawArea);
    v.Field("coins", coins);
    v.Field("GameCountTimeText", GameCountTimeText);
    v.Field("PhysicalValuesText", PhysicalValuesText);
    v.Field("free_Text", free_Text);
    v.Field("countdown_Text", countdown_Text);
    v.Field("debugObjects", debugObjects);
}

// The whole text has to be a number: "12a", an empty text or a value too large for 32 bits gives
// the fallback, while a readable number outside low..high is clamped. The corrected value is only
// returned, not written back.
int32_t LuckyDraw::ReadNumber(SaveManager& save, const char* key, int32_t fallback, int32_t low, int32_t high) {
    const std::optional<std::string> stored = save.GetSignIn(key);
    if (!stored) return fallback;
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(stored->data(), stored->data() + stored->size(), value);
    if (ec != std::errc{} || end != stored->data() + stored->size()) {
        Logger::LogError(std::string("LuckyDraw: stored \"") + key + "\" is not a number; using " +
                         std::to_string(fallback));
        return fallback;
    }
    if (value < low || value > high) {
        Logger::LogWarning(std::string("LuckyDraw: stored \"") + key + "\" out of range; clamped");
        value = std::clamp(value, low, high);
    }
    return value;
}

int32_t LuckyDraw::ReadMultiple(SaveManager& save) {
    const int32_t value = ReadNumber(save, kDrawMultipleKey, 1, 1, 5);
    if (value == 1 || value == 3 || value == 5) return value;
    Logger::LogWarning("LuckyDraw: stored \"DrawMultiple\" is not 1, 3 or 5; using 1");
    save.SetSignIn(kDrawMultipleKey, "1");
    return 1;
}

std::optional<DateTime> LuckyDraw::ReadDueTime(SaveManager& save) {
    const std::optional<std::string> stored = save.GetSignIn(kCountDownKey);
    if (!stored) return std::nullopt;
    std::optional<DateTime> due = DateTime::TryParse(*stored);
    if (!due) {
        Logger::LogError("LuckyDraw: stored \"CountDown\" does not read as a date-time");
        return std::nullopt;
    }
    const DateTime now = DateTime::Now();
    // Due times are set at most one interval ahead, so a later one can arise when the clock is
    // moved back. Without this cap the refill would wait for the whole difference.
    if (*due > now.AddTicks(kInterval)) {
        due = now.AddTicks(kInterval);
        StoreDueTime(save, *due);
    }
    return due;
}

void LuckyDraw::StoreDueTime(SaveManager& save, const DateTime& due) { save.SetSignIn(kCountDownKey, due.ToString()); }

void LuckyDraw::StoreFree(SaveManager& save) {
    // Clamps the member as well as the stored text, so the two stay equal whatever the caller
    // added.
    _freeNumber = std::clamp(_freeNumber, 0, kMaximumSpins);
    save.SetSignIn(kFreeKey, std::to_string(_freeNumber));
}

int32_t LuckyDraw::Amount(int32_t entry) const {
    return entry >= 0 && entry < static_cast<int32_t>(coins.size()) ? coins[static_cast<size_t>(entry)] : 0;
}

std::string LuckyDraw::FreeText() const {
    return GuiText::Localized("Free") + "    " + std::to_string(_freeNumber) + " / " + std::to_string(kRefillMaximum);
}

void LuckyDraw::RefreshFreeText() {
    if (engine::Text* text = free_Text.Get()) text->SetText(FreeText());
}

void LuckyDraw::UpdateRefreshTimer(const std::string& remainingTime) {
    if (engine::Text* text = countdown_Text.Get()) text->SetText(remainingTime);
}

void LuckyDraw::Awake() {
    GiuPanel::Awake();
    instance = this;
    const engine::Handle<LuckyDraw> self(this);
    // The callback holds a handle instead of this, so it does nothing once the panel is gone.
    languageToken_ = platform::Localization::Shared().LanguageChanged().Add([self](const platform::Localization&) {
        if (LuckyDraw* draw = self.Get()) draw->RefreshFreeText();
    });
}

void LuckyDraw::OnDestroy() {
    platform::Localization::Shared().LanguageChanged().Remove(languageToken_);
    if (instance.Get() == this) instance = {};
}

void LuckyDraw::OnEnable() {
    for (const auto& object : debugObjects) {
        if (engine::GameObject* o = object.Get()) o->SetActive(Varel::DebugMode::IsDebug());
    }
    // Closed while the wheel eased out: the wheel stands on the prize, which is granted now.
    if (spinning_ && !_isRotate) {
        if (engine::GameObject* wheel = DrawArea.Get()) {
            wheel->transform()->SetLocalEulerAngles(engine::Vector3(0, 0, -360.0f - Angle));
        }
        // RewardInterface clears spinning_ only at its end, so the flag still being set after the
        // rotation means the waiting routine was stopped before it paid. It is started again
        // without the wait. A panel closed earlier, with _isRotate still set, is carried on by
        // Update instead.
        StartCoroutine(RewardInterface(0.0f));
    }
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) {
        stamina->SetScreenTexts(GameCountTimeText.Get(), PhysicalValuesText.Get());
        stamina->UpCountdownTime();
    }
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (save->GetSignIn(kFreeKey)) {
        _freeNumber = ReadNumber(*save, kFreeKey, kRefillMaximum, 0, kMaximumSpins);
        const DateTime now = DateTime::Now();
        const std::optional<DateTime> due = ReadDueTime(*save);
        if (due && *due < now && _freeNumber <= kRefillMaximum - 1) {
            const double elapsed = static_cast<double>(now.Ticks() - due->Ticks()) / DateTime::TicksPerMinute;
            // elapsed is in minutes past the due time. The spin due at that time is the 1, and
            // each full interval since then adds another: 2.5 intervals late with 0 spins gives 0
            // + 2 + 1 = 3, with the next one due after the remaining half interval. If the sum
            // reaches kRefillMaximum, the stock is simply filled.
            if (elapsed / kRefillMinutes + _freeNumber + 1 < kRefillMaximum) {
                _freeNumber += static_cast<int32_t>(std::floor(elapsed / kRefillMinutes)) + 1;
                StoreDueTime(*save, now.AddSeconds((kRefillMinutes - std::fmod(elapsed, kRefillMinutes)) * 60.0));
            } else {
                _freeNumber = kRefillMaximum;
            }
            StoreFree(*save);
        }
        RefreshFreeText();
    }
    save->Save(SaveDataType::SignIn, false);
    // Has to follow the catch-up: the routine adds a single spin for an overdue time, however
    // late, and then starts a full interval from now.
    if (_freeNumber <= kRefillMaximum - 1) {
        RestartRefill();
    } else {
        UpdateRefreshTimer("");  // no refill: no countdown left over from an earlier opening
    }
}

void LuckyDraw::Start() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (!save->GetSignIn(kDrawMultipleKey)) save->SetSignIn(kDrawMultipleKey, "1");
    if (!save->GetSignIn(kFreeKey)) {
        save->SetSignIn(kFreeKey, std::to_string(kRefillMaximum));
        save->SetSignIn(kLotteryNumberKey, "0");
        // This time has passed when the first spin is used, which makes RewardInterface start a
        // full interval then.
        StoreDueTime(*save, DateTime::Now());
    }
    _freeNumber = ReadNumber(*save, kFreeKey, kRefillMaximum, 0, kMaximumSpins);
    Lottery_number = ReadNumber(*save, kLotteryNumberKey, 0, 0, kMaximumDraws);
    RefreshFreeText();
    save->Save(SaveDataType::SignIn, false);
}

void LuckyDraw::RestartRefill() {
    // Two countdowns running at once could each add a spin for the same due time.
    if (ie) StopCoroutine(ie);
    ie = StartCoroutine(StaminaCountdown());
}

void LuckyDraw::SetTime() {
    // spinning_ stays set until the prize is granted, longer than _isRotate, so a press while the
    // wheel eases out is ignored too.
    if (_freeNumber <= 0 || spinning_) return;
    SaveManager* save = SaveManager::Instance();
    spinning_ = true;
    _isRotate = true;
    _time = engine::Time::GameTime() + ContinuousTime;
    const int32_t end = LotteryTable::RollEnd(Lottery_number);
    // The prize is decided before the wheel moves, and the animation only shows it. A preset
    // nextRoll serves a single spin.
    probability = nextRoll ? *nextRoll : engine::Random::Range(LotteryTable::kFirstRoll, end);
    nextRoll.reset();
    SetAngle(probability);
    DrawMultiple = save != nullptr ? ReadMultiple(*save) : 1;
}

void LuckyDraw::SetAngle(int32_t roll) {
    const LotteryTable::Prize& row = LotteryTable::ForRoll(roll);
    // The integer range leaves out its upper end, hence the + 1: rolls 1 to 66 draw an angle from
    // -19 up to and including 0.
    Angle = static_cast<float>(engine::Random::Range(row.angleTo, row.angleFrom + 1));
}

void LuckyDraw::Update() {
    if (!_isRotate) return;
    engine::GameObject* wheel = DrawArea.Get();
    if (engine::Time::GameTime() < _time) {
        if (wheel != nullptr) wheel->transform()->Rotate(engine::Vector3(0, 0, 1), Speed * engine::Time::DeltaTime());
        return;
    }
    if (wheel != nullptr) {
        // The target is the table angle with its sign turned, less one full turn: Angle -60 gives
        // -300, the same position as 60.
        engine::Tweens::RotateLocal(*wheel->transform(), engine::Vector3(0, 0, -360.0f - Angle), kStopSeconds,
                                    engine::RotateMode::EulerLinear, {.ease = engine::Ease::EaseOut});
    }
    // The reward waits as long as the wheel eases, so the popup appears when it stands still. A
    // missing wheel object does not hold the prize back.
    StartCoroutine(RewardInterface(kStopSeconds));
    _isRotate = false;
}

// Coins and characters are saved to their own sections at once; stamina only changes a sign-in
// entry, which RewardInterface saves later. An amount of 20 at multiplier 3 pays 60.
void LuckyDraw::GetRewarded(int32_t roll) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    const LotteryTable::Prize& row = LotteryTable::ForRoll(roll);
    switch (row.kind) {
        case LotteryTable::Kind::Coins:
            save->AddCoinsOutsideOfStage(Amount(row.value) * DrawMultiple);
            save->Save(SaveDataType::InGameSaveData, false);
            break;
        case LotteryTable::Kind::Stamina:
            if (PhysicalStrength* stamina = PhysicalStrength::Instance()) {
                stamina->PhysicalValues += Amount(row.value) * DrawMultiple;
                save->SetSignIn(PhysicalStrength::kValuesKey, std::to_string(stamina->PhysicalValues));
            }
            break;
        case LotteryTable::Kind::Multiplier: DrawMultiple = row.value; break;
        case LotteryTable::Kind::Character:
            if (const std::optional<CharacterId> character = LotteryTable::MilestoneCharacter(Lottery_number)) {
                save->AddOwnedCharacter(*character);
                save->Save(SaveDataType::MainMenuSaveData, false);
            } else {
                Logger::LogWarning("LuckyDraw: a character roll away from a milestone wins nothing");
            }
            break;
    }
}

engine::Routine LuckyDraw::RewardInterface(float wait) {
    // Nothing below suspends again, so closing the panel cannot fall between granting the prize
    // and booking it.
    if (wait > 0.0f) co_await engine::WaitForSeconds(wait);
    SaveManager* save = SaveManager::Instance();
    const int32_t roll = probability;
    const LotteryTable::Prize& row = LotteryTable::ForRoll(roll);
    GetRewarded(roll);
    // A multiplier roll costs no spin and leaves the stored multiplier alone. Other prizes use one
    // spin and set the stored multiplier back to 1, so it serves one prize; DrawMultiple keeps its
    // value because the message below still needs it.
    if (save != nullptr && row.kind != LotteryTable::Kind::Multiplier) {
        _freeNumber -= 1;
        StoreFree(*save);
        RefreshFreeText();
        save->SetSignIn(kDrawMultipleKey, "1");
    }
    if (row.kind == LotteryTable::Kind::Multiplier) {
        OpenPopup(RaffleAds_Doubled_Popup, nullptr);
        if (Manager* manager = Manager::Instance()) {
            if (auto* data = manager->GetLoadedPopupWithId(RaffleAds_Doubled_Popup)) {
                if (auto* popup = dynamic_cast<RaffleAdsDoubledPopup*>(data->panel.Get())) {
                    if (engine::Text* text = popup->Text_Desc.Get()) {
                        text->SetText(GuiText::Localized("ImproveTheMultiple") + std::to_string(DrawMultiple));
                    }
                }
            }
        }
    } else {
        auto message = Varel::GuiManager::NewMessages();
        switch (row.kind) {
            case LotteryTable::Kind::Coins:
                message->Set(WatchAdReward::kCoins, Amount(row.value) * DrawMultiple);
                break;
            case LotteryTable::Kind::Stamina:
                message->Set(WatchAdReward::kTili, Amount(row.value) * DrawMultiple);
                break;
            default:
                message->Set(WatchAdReward::kYuju, std::string(LotteryTable::MilestoneLine(Lottery_number)));
                break;
        }
        OpenPopup(WatchAdReward::kPopupId, std::move(message));
    }
    // Taken before the counter changes. At 49 a roll of 20 leads to 50; there another 20 leaves it
    // at 50, and only 185 or 186 wins the character and leads to 51. Multiplier rolls count as
    // draws here although they cost no spin.
    const bool atMilestone = LotteryTable::MilestoneCharacter(Lottery_number).has_value();
    const bool ordinary = roll >= LotteryTable::kFirstRoll && roll <= LotteryTable::kLastOrdinaryRoll;
    // A milestone holds the counter until its character is won; then the counter moves on.
    if ((ordinary && !atMilestone) || (row.kind == LotteryTable::Kind::Character && atMilestone)) {
        Lottery_number = std::min(Lottery_number + 1, kMaximumDraws);
        if (save != nullptr) save->SetSignIn(kLotteryNumberKey, std::to_string(Lottery_number));
    }
    if (save != nullptr) {
        save->Save(SaveDataType::SignIn, false);
        if (_freeNumber <= kRefillMaximum - 1) {
            const std::optional<DateTime> due = ReadDueTime(*save);
            // The stored due time can run out while the stock is full, and the countdown would
            // then return the spin just used almost at once. A due time still ahead is kept, so
            // spinning does not push the refill back.
            if (!due || *due <= DateTime::Now()) StoreDueTime(*save, DateTime::Now().AddTicks(kInterval));
            RestartRefill();
        }
    }
    // Cleared last, since OnEnable takes a set spinning_ as a prize not yet paid.
    spinning_ = false;
}

engine::Routine LuckyDraw::StaminaCountdown() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) co_return;
    save->Save(SaveDataType::SignIn, false);
    const std::optional<DateTime> due = ReadDueTime(*save);
    time_QuestResetTimer = due ? *due : DateTime::Now().AddTicks(kInterval);
    while (true) {
        differenceInTime = time_QuestResetTimer.Ticks() - DateTime::Now().Ticks();
        // The last second already counts as due, because the loop looks only about once a second.
        if (differenceInTime <= DateTime::TicksPerSecond) {
            differenceInTime = 0;
            co_await engine::NextFrame();
            // A full stock gains nothing, and its due time stays as it is.
            if (_freeNumber <= kRefillMaximum - 1) {
                _freeNumber += 1;
                StoreFree(*save);
                time_QuestResetTimer = DateTime::Now().AddTicks(kInterval);
                StoreDueTime(*save, time_QuestResetTimer);
            }
            save->Save(SaveDataType::SignIn, false);
            RefreshFreeText();
        }
        UpdateRefreshTimer(_freeNumber < kRefillMaximum ? PhysicalStrength::FormatCountdown(differenceInTime) : "");
        co_await engine::WaitForSeconds(1.0);
    }
}

void LuckyDraw::Two_Button_ad() {
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    const engine::Handle<LuckyDraw> self(this);
    ads->rewardOwner = engine::Handle<engine::Object>(this);
    // Set before the video is shown, so a result that comes at once finds it. The handle covers a
    // panel destroyed in the meantime: then, as after a failed video, nothing is granted.
    ads->onRewardVideoResult = [self](bool result) {
        LuckyDraw* panel = self.Get();
        SaveManager* save = SaveManager::Instance();
        if (!result || panel == nullptr || save == nullptr) return;
        panel->_freeNumber += kVideoSpins;
        panel->StoreFree(*save);
        save->Save(SaveDataType::SignIn, false);
        auto message = Varel::GuiManager::NewMessages();
        message->Set(WatchAdReward::kYuju, GuiText::Localized("3RaffleChances"));
        OpenPopup(WatchAdReward::kPopupId, std::move(message));
        panel->RefreshFreeText();
    };
    ads->ShowRewardVideo();
}

void LuckyDraw::ADButton() {
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    ads->rewardOwner = engine::Handle<engine::Object>(this);
    ads->onRewardVideoResult = [](bool result) {
        SaveManager* save = SaveManager::Instance();
        if (!result || save == nullptr) return;
        // Stored before DrawMultiple can fall back to 1 below, so the next SetTime reads the
        // multiplier that was won.
        save->SetSignIn(kDrawMultipleKey, std::to_string(DrawMultiple));
        if (RaffleAdsDoubledPopup* popup = RaffleAdsDoubledPopup::Instance()) {
            popup->OnCloseButtonPressed();
        } else {
            DrawMultiple = 1;
        }
        save->Save(SaveDataType::SignIn, false);
    };
    ads->ShowRewardVideo();
}

bool LuckyDraw::OnAction(std::string_view method) {
    if (method == "SetTime") {
        SetTime();
    } else if (method == "Two_Button_ad") {
        Two_Button_ad();
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop
