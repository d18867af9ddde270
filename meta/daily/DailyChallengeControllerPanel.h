#pragma once
// "Daily Challenge Controller Panel": the three difficulties of the day's generated track with
// their lock state, the completions still needed to unlock the next one, the coins each pays,
// today's chosen difficulty with its best percent, and the time left until the next day.
//
// Easy is always open; Medium and Hard open after the configured number of completions of the
// difficulty below. Once a difficulty is chosen for the day the other open ones are covered
// ("already selected"); the chosen one stays playable. A play button records the day's
// difficulty, saves the in-game section and loads the game scene with "dailyChallenge": the
// day's DailyChallengeData (the seed is the day number of now).
//
// Everything is refreshed on each opening and when the language changes; the countdown runs
// while the panel is open. The debug buttons (unlock all, one day forward, random seed) show only in debug mode.
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "core/model/DailyChallengeDifficulty.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "gameplay/run/RunSwitches.h"
#include "meta/daily/DailyChallengeDifficultyObject.h"

namespace tilehop {

class DailyChallengeData;

class DailyChallengeControllerPanel : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(DailyChallengeControllerPanel)
  public:
    static constexpr const char* kPanelId = "Daily Challenge Controller Panel";

    // When set, a daily run replaces its seed by a random one.
    static inline bool& ignoreSeed = RunSwitches::ignoreDailySeed;

    engine::Handle<DailyChallengeDifficultyObject> easyLock;
    engine::Handle<DailyChallengeDifficultyObject> mediumLock;
    engine::Handle<DailyChallengeDifficultyObject> hardLock;
    engine::Handle<engine::Text> timeRemainingText;
    engine::Handle<engine::Text> chooseDifficultyForTheDayText;
    // Shown only in debug mode.
    std::vector<engine::Handle<engine::GameObject>> debugObjects;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;

    void PlayEasy() { Play(DailyChallengeDifficulty::Easy); }
    void PlayMedium() { Play(DailyChallengeDifficulty::Medium); }
    void PlayHard() { Play(DailyChallengeDifficulty::Hard); }
    // The widget of a difficulty (null for Unselected or when not set).
    DailyChallengeDifficultyObject* Widget(DailyChallengeDifficulty difficulty) const;

    void DEBUG_UnlockAllDifficulty();
    void DEBUG_TimeTravelOneDayForward();
    void DebugAlwaysRandom() { ignoreSeed = !ignoreSeed; }

    // "PlayEasy", "PlayMedium", "PlayHard" and the debug handlers' names.
    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The locks, completions, descriptions, coins and headline from the save.
    void ShowState();
    void SetupCoinTextsAndDisabledImages();
    void Play(DailyChallengeDifficulty difficulty);
    static void PlayChallengeWithParams(DailyChallengeData data);

    engine::RoutineHandle countdown_;
    engine::EventToken languageToken_{};
};

}  // namespace tilehop
