#pragma once
// The main panel, "Main Menu Controller Panel": the hub of the menu scene.
//
// - Created: applies the saved language, sets the mode and coin-video texts, hides the
//   sign-in button once all seven claims are used, and once per installation writes the 40
//   reference best times ("BestList1".."BestList40") and "adCoinMultiple" = "0".
// - Enabled: hands its stamina texts to the stamina counter.
// - Started (once per menu scene): 2 s later opens the real-name verification panel unless
//   the preference "verify" is 3; the sign-in panel when today's claim is open, computed from
//   the store. When both are due the sign-in panel waits until the verification panel has
//   closed (the framework holds one panel request at a time).
// - Opened: clears the trial character, pushes the normal camera effect's shader values and
//   turns "METAL_MULT" off (on again while closing), selects the mode toggle chosen when the
//   panel last closed (adventure at first), shows the used character's preview, the daily
//   indicator with its countdown (and, on a new day, at most one pending difficulty-unlocked
//   popup), records the launch and shows the new-music badge.
// - Play: the first toggle on, in the order race, adventure, endless, relay, decides. A draw r in [0, 100) with r <=
// trialRoleChance (less or equal, so even a chance of
//   0 offers it one press in a hundred) and an unowned character offers the trial popup,
//   which plays on closing; else it plays at once. Race, endless and relay say "coming
//   soon"; adventure goes through MenuPlay::Adventure.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/gui/GiuPanel.h"
#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "core/model/CharacterId.h"
#include "core/model/DailyChallengeDifficulty.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"

namespace tilehop {

class MenuToggle;

class MainMenuControllerPanel : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(MainMenuControllerPanel)
  public:
    enum class GameMode { none = 0, race = 1, adventure = 2, endless = 3, relay = 4 };

    static constexpr const char* kPanelId = "Main Menu Controller Panel";
    static constexpr const char* kListInitialisedKey = "Initializethelist";
    static constexpr const char* kBestListKey = "BestList";
    static constexpr const char* kAdCoinMultipleKey = "adCoinMultiple";
    static constexpr const char* kFirstClickKey = "FirstClickAdventureMode";
    static constexpr const char* kTrialPopup = "TrialCharacterPopup";
    static constexpr const char* kMessagePopup = "MessagePopup";
    static constexpr const char* kGenericPopup = "GenericPopup";
    static constexpr const char* kWorldMapKeyword = "WORLD_MAP";
    static constexpr const char* kMetalKeyword = "METAL_MULT";
    static constexpr float kAutoPanelDelay = 2.0f;
    // Reference best times in seconds by running level number (index 0 unused).
    static constexpr std::array<float, 41> number{
        0.0f,   7.0f,   14.7f, 17.1f, 20.25f, 20.81f, 25.4f,  25.3f, 30.5f, 32.5f, 35.8f, 38.5f,  42.9f, 45.6f,
        47.8f,  40.2f,  48.8f, 50.2f, 52.6f,  54.9f,  55.55f, 57.2f, 59.5f, 56.8f, 61.8f, 61.5f,  65.0f, 66.66f,
        69.65f, 68.49f, 67.5f, 69.4f, 72.4f,  75.2f,  71.9f,  76.2f, 79.6f, 75.9f, 80.0f, 85.64f, 86.5f};

    engine::Event<GameMode> onModeSelection;
    engine::Handle<engine::Text> gameModeText;
    engine::Handle<MyToggleGroup> playToggleGroup;
    engine::Handle<MenuToggle> raceModeToggle;
    engine::Handle<MenuToggle> adventureModeToggle;
    engine::Handle<MenuToggle> endlessModeToggle;
    engine::Handle<MenuToggle> relayModeToggle;
    engine::Handle<engine::Transform> selectedCharacterPosition;
    // The toggle selected when the panel last closed; selected again on the next opening.
    engine::Handle<MenuToggle> lastPlayedModeToggle;
    engine::Handle<engine::GameObject> SignButton;
    engine::Handle<engine::Text> dailyChallengeDifficultyText;
    engine::Handle<engine::Text> dailyChallengePercentText;
    engine::Handle<engine::Text> dailyChallengeCountdownText;
    engine::Handle<engine::Text> adCoinsReward;
    engine::Handle<engine::GameObject> newMusicText;
    engine::Handle<engine::Text> GameCountTimeText;
    engine::Handle<engine::Text> PhysicalValuesText;
    engine::Handle<engine::GameObject> selectedCharaterObject;
    // Draws r in [0, 100) for the trial offer; tests replace it.
    std::function<int()> drawPercent;
    // What the start asked for (for tests): the verification and the sign-in panels.
    bool verificationDue = false;
    bool signInDue = false;

    // The text a best time is stored as: general form, at most seven significant digits.
    static std::string BestTimeText(float seconds);
    static std::string ModeName(GameMode mode);

    // The mode of the first toggle that is on (race, adventure, endless, relay); none if none is.
    GameMode SelectedMode() const;
    // Selects the toggle of a mode, as its click does.
    void SelectMode(GameMode mode);
    void Play();
    void doPlay();
    void PlayDailyChallenge();
    CharacterId GetRandUnownedCharacter();
    void SpawnCharacter();
    void onWatchAd();
    // The daily indicator: the unlocked-difficulty popup due on a new day, the day's progress
    // reset when the last launch was on an earlier day, the launch record, the indicator's
    // texts and the countdown.
    void InitDailyChallengeStuff();
    void SetupDailyChallengeIndicator();
    void DeactivateSelectedLaserBeforeMenuAnimation();
    void DEBUG_GiveMoney();
    // Debug: every level of every pack finished at full progress.
    void UnlockLevels();
    // The endless segment picker: the enabled segments' names, in database order, in the
    // menu's file list; the chosen one is played as an endless test run.
    static constexpr const char* kSegmentListPopup = "LevelEditor/OpenFilePopupOnNewCanvas";
    void SelectSegment();
    // Static: the list may call it after the panel has gone.
    static void OnOpenSegment(const std::string& segment);

    bool OnAction(std::string_view method) override;
    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

  private:
    void InitialiseListOnce();
    // The four toggles, in the order race, adventure, endless, relay.
    std::array<MenuToggle*, 4> Toggles() const;
    // The difficulty whose unlocked popup is due now, if any.
    std::optional<DailyChallengeDifficulty> DueUnlockNotification() const;
    engine::Routine OpenVerification();
    // Runs on the panel manager: the main panel is closed (and its routines end) while the
    // verification panel is open.
    static engine::Routine OpenSignIn(bool afterVerification);
};

ENGINE_ENUM_NAMES(MainMenuControllerPanel::GameMode, {"none", 0}, {"race", 1}, {"adventure", 2}, {"endless", 3},
                  {"relay", 4})

}  // namespace tilehop
