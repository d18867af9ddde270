#pragma once
// The seven-day sign-in calendar, the panel "Sing In". One claim per calendar day, in order:
// coins on days 1, 3, 5 and 6, stamina on days 2 and 4, the character Y_Tubbie on day 7. After
// each of days 1 to 6 the same reward can be claimed once more for a rewarded video.
//
// The state lives in the sign-in store as text: "yesterday" (the moment of the last claim),
// "signCheckInStatus<d>" ("true" = still to claim) and "SecondSignIn<d>" ("true" = the video
// claim is open); the day to claim next is the save's sign number (1 to 7; 8 = done).
// Every reward is saved together with the claim state at once: coins with the in-game
// section, the character with the main-menu section, stamina with the sign-in section.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/ui/ActionCall.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class SaveManager;

class SignIn_Seven : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(SignIn_Seven)
  public:
    static constexpr const char* kPanelId = "Sing In";
    static constexpr const char* kYesterdayKey = "yesterday";
    static constexpr const char* kStatusKey = "signCheckInStatus";
    static constexpr const char* kSecondKey = "SecondSignIn";
    static constexpr int kDays = 7;

    platform::DateTime yesterday;
    platform::DateTime today;
    int32_t SignInNumber = 1;
    std::array<bool, 8> signCheckInStatus{};
    std::array<bool, 8> SecondSignIn{};
    // The day's amount of coins or stamina points (days 1 to 6).
    std::vector<int32_t> coins{0, 50, 2, 100, 3, 150, 200, 0};
    std::vector<engine::Handle<engine::GameObject>> Two_button;
    std::vector<engine::Handle<engine::GameObject>> XuanZhong;
    std::vector<engine::Handle<engine::GameObject>> signState;
    std::vector<engine::Handle<engine::GameObject>> signReceive;

    static bool IsOneDay(const platform::DateTime& t1, const platform::DateTime& t2);
    // Whether today's claim is open, from the store alone: claims are left and the last one
    // was not made today.
    static bool IsDue(SaveManager& save, const platform::DateTime& now);

    // Claims the day (only the sign number's day, once per calendar day).
    bool SignInInterface(int day);
    // Asks for a video; when it is watched the day's reward is granted a second time.
    void Two_Button_ad(int day);
    void GetTheRewards(int day);
    void OnClickBackButton();
    // "SignIn<d>", "Second<d>" and "Back" from the template's buttons.
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SecondClaim(int day);
    void Show(const std::vector<engine::Handle<engine::GameObject>>& list, int day, bool shown) const;
    int32_t Amount(int day) const;
};

}  // namespace tilehop
