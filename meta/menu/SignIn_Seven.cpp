/*
 * Runs the calendar from the sign number and text flags in the save. Start fills in missing flags
 * and draws the days. Button calls enter through OnAction and lead either to a claim, which pays,
 * records the day and opens the reward popup, or to a video whose success callback pays once more.
 * Both ways pay through GetTheRewards, which makes no claim check itself, so the date and flag
 * tests have to come before it.
 */
#include "meta/menu/SignIn_Seven.h"

#include <charconv>

#include "core/gui/GuiPanelManager.h"
#include "core/model/CharacterId.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "meta/ads/AdvertManager.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

namespace {

constexpr const char* kVideoLine = "是否观看广告再领一次！";
constexpr const char* kCharacterLine = "获得史诗皮肤\n塔比";

// Day 7 is neither a coin day nor a stamina day, which is how the character branches below are
// reached.
bool IsCoinDay(int day) { return day == 1 || day == 3 || day == 5 || day == 6; }
bool IsStaminaDay(int day) { return day == 2 || day == 4; }

std::string Key(const char* prefix, int day) { return std::string(prefix) + std::to_string(day); }

}  // namespace

void SignIn_Seven::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("coins", coins);
    v.Field("Two_button", Two_button);
    v.Field("XuanZhong", XuanZhong);
    v.Field("signState", signState);
    v.Field("signReceive", signReceive);
}

// Compares calendar dates, not elapsed time: 23:50 and 00:10 the next morning are different days
// although only twenty minutes apart.
bool SignIn_Seven::IsOneDay(const platform::DateTime& t1, const platform::DateTime& t2) {
    return t1.Year() == t2.Year() && t1.Month() == t2.Month() && t1.Day() == t2.Day();
}

// A missing or unreadable date counts as no earlier claim, so the day is due; a sign number of 8
// ends the calendar whatever the date.
bool SignIn_Seven::IsDue(SaveManager& save, const platform::DateTime& now) {
    if (save.GetSignNumber() > kDays) return false;
    const std::optional<std::string> stored = save.GetSignIn(kYesterdayKey);
    if (!stored) return true;
    const std::optional<platform::DateTime> last = platform::DateTime::TryParse(*stored);
    return !last || !IsOneDay(*last, now);
}

// The list is indexed by the day itself, with entry 0 as padding: by default day 5 gives 150. A
// day beyond a shorter list from the template gives 0.
int32_t SignIn_Seven::Amount(int day) const {
    return day >= 0 && day < static_cast<int>(coins.size()) ? coins[day] : 0;
}

// These lists are indexed by day number as well; a day outside the list or an empty handle changes
// nothing.
void SignIn_Seven::Show(const std::vector<engine::Handle<engine::GameObject>>& list, int day, bool shown) const {
    if (day < 0 || day >= static_cast<int>(list.size())) return;
    if (engine::GameObject* object = list[day].Get()) object->SetActive(shown);
}

void SignIn_Seven::Awake() {
    GiuPanel::Awake();
    if (SaveManager* save = SaveManager::Instance()) SignInNumber = save->GetSignNumber();
}

void SignIn_Seven::Start() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    today = platform::DateTime::Now();
    if (const std::optional<std::string> stored = save->GetSignIn(kYesterdayKey)) {
        if (auto parsed = platform::DateTime::TryParse(*stored)) yesterday = *parsed;
    }
    Logger::Log(std::string("上次保存的日期是！") + yesterday.ToString() + "  >>" + std::to_string(SignInNumber));
    // Without a stored date, yesterday keeps its default value, which is not today, so the marker
    // of the next day to claim is shown.
    if (!IsOneDay(today, yesterday)) Show(XuanZhong, SignInNumber, true);
    for (int d = 1; d <= kDays; ++d) {
        // A missing video flag is created as "false", so the second claim stays closed until its
        // day has been claimed.
        if (!save->GetSignIn(Key(kSecondKey, d))) save->SetSignIn(Key(kSecondKey, d), "false");
        // While the sign number is 1 the flags still have their default false, so the days take
        // the else branch: they are stored as still to claim and their objects keep the template's
        // state. With any other number the store decides: after day 1 is claimed its status is
        // "false", so its marks are shown, while day 2 with "true" has them hidden.
        if (signCheckInStatus[d] || SignInNumber != 1) {
            signCheckInStatus[d] = save->GetSignIn(Key(kStatusKey, d)).value_or("") == "true";
            SecondSignIn[d] = save->GetSignIn(Key(kSecondKey, d)).value_or("") == "true";
            Show(signState, d, !signCheckInStatus[d]);
            Show(signReceive, d, !signCheckInStatus[d]);
            if (d <= 6) Show(Two_button, d, SecondSignIn[d]);
        } else {
            save->SetSignIn(Key(kStatusKey, d), "true");
            signCheckInStatus[d] = true;
        }
    }
    save->Save(SaveDataType::SignIn, false);
}

bool SignIn_Seven::SignInInterface(int day) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return false;
    // A claim made before the panel's first frame reads the dates as they are now.
    if (today == platform::DateTime()) today = platform::DateTime::Now();
    // The number and date are read again here, so the decision rests on the save and not on what
    // the panel read when it started.
    SignInNumber = save->GetSignNumber();
    if (const std::optional<std::string> stored = save->GetSignIn(kYesterdayKey)) {
        if (auto parsed = platform::DateTime::TryParse(*stored)) yesterday = *parsed;
    }
    // With a sign number of 3 only day 3 passes; days 2 and 4 are refused, and so is day 3 itself
    // if the last claim carries today's date.
    if (day < 1 || day > kDays || day != SignInNumber || IsOneDay(today, yesterday)) return false;
    Logger::Log("当前签到天数是：" + std::to_string(SignInNumber) + "  ===>> " + std::to_string(day));
    yesterday = today;
    // For stamina this only writes to the sign-in store, so the sign-in save further down must
    // follow it; coins and the character are saved inside the call.
    GetTheRewards(day);
    save->SetSignNumber(1);
    save->SetSignIn(kYesterdayKey, yesterday.ToString());
    save->SetSignIn(Key(kStatusKey, day), "false");
    save->SetSignIn(Key(kSecondKey, day), day <= 6 ? "true" : "false");
    signCheckInStatus[day] = false;
    SecondSignIn[day] = day <= 6;
    save->Save(SaveDataType::SignIn, false);
    Show(signState, day, true);
    Show(signReceive, day, true);
    // SignInNumber still holds the claimed day here, as it is read again only at the end;
    // refreshing it earlier would switch off the wrong marker.
    Show(XuanZhong, SignInNumber, false);
    auto message = Varel::GuiManager::NewMessages();
    if (IsCoinDay(day)) {
        message->Set("coins", Amount(day));
        message->Set("yuju", std::string(kVideoLine));
    } else if (IsStaminaDay(day)) {
        message->Set("tili", Amount(day));
        message->Set("yuju", std::string(kVideoLine));
    } else {
        message->Set("tisi", std::string(kCharacterLine));
    }
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->OpenPopup("WatchAdReward", message);
    if (day <= 6) Show(Two_button, day, true);
    SignInNumber = save->GetSignNumber();
    return true;
}

void SignIn_Seven::Two_Button_ad(int day) {
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    const engine::Handle<SignIn_Seven> self(this);
    ads->rewardOwner = engine::Handle<engine::Object>(this);
    // The callback holds a handle instead of the bare pointer because the panel may be gone when
    // the video ends. It is set before the video is requested, so even an immediate result finds
    // it.
    ads->onRewardVideoResult = [self, day](bool result) {
        if (!result) return;
        if (SignIn_Seven* panel = self.Get()) panel->SecondClaim(day);
    };
    ads->ShowRewardVideo();
}

void SignIn_Seven::SecondClaim(int day) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr || day < 1 || day > 6) return;
    // A video watched twice for one claim (two requests in flight) grants once.
    if (save->GetSignIn(Key(kSecondKey, day)).value_or("") != "true") return;
    Logger::Log("看广告，签到获得配饰！");
    // The flag is closed before the reward is paid, and the one sign-in save below stores both the
    // flag and any stamina.
    save->SetSignIn(Key(kSecondKey, day), "false");
    SecondSignIn[day] = false;
    GetTheRewards(day);
    save->Save(SaveDataType::SignIn, false);
    auto message = Varel::GuiManager::NewMessages();
    // Only days 1 to 6 get this far, so a day that is not a coin day must be a stamina day. The
    // popup gets no "yuju" line this time, as there is no further video to offer.
    message->Set(IsCoinDay(day) ? "coins" : "tili", Amount(day));
    Show(Two_button, day, false);
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->OpenPopup("WatchAdReward", message);
}

void SignIn_Seven::GetTheRewards(int day) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (IsCoinDay(day)) {
        save->AddCoinsOutsideOfStage(Amount(day));
        save->Save(SaveDataType::InGameSaveData, false);
    } else if (IsStaminaDay(day)) {
        if (PhysicalStrength* stamina = PhysicalStrength::Instance()) {
            stamina->PhysicalValues += Amount(day);
            // The new total is stored, not the added amount: 10 points plus day 2's default 2 are
            // written as "12".
            save->SetSignIn(PhysicalStrength::kValuesKey, std::to_string(stamina->PhysicalValues));
        }
    } else if (day == kDays) {
        save->AddOwnedCharacter(CharacterId::Y_Tubbie);
        save->Save(SaveDataType::MainMenuSaveData, false);
    }
}

void SignIn_Seven::OnClickBackButton() {
    Logger::Log("OnClickBackButton！");
    if (ChuShiHua* ads = ChuShiHua::Instance()) ads->removeBannerAd();
}

bool SignIn_Seven::OnAction(std::string_view method) {
    int day = 0;
    auto number = [&](std::string_view prefix) {
        if (method.substr(0, prefix.size()) != prefix) return false;
        // "SignIn3" leaves "3" and sets day to 3; a bare "SignIn" has no digits to parse and is
        // not matched.
        const std::string_view rest = method.substr(prefix.size());
        return std::from_chars(rest.data(), rest.data() + rest.size(), day).ec == std::errc{};
    };
    if (number("SignIn")) {
        // The result is dropped: returning true tells the caller that the name was recognised, not
        // that the claim succeeded.
        SignInInterface(day);
        return true;
    }
    if (number("Second")) {
        Two_Button_ad(day);
        return true;
    }
    if (method == "Back") {
        OnClickBackButton();
        return true;
    }
    return false;
}

}  // namespace tilehop
