#pragma once
// "Ingame/Ingame Panel": the HUD of a run. It shows the progress in percent, the coins ("N"
// or "N +n" with the n picked up in this run), the objective line and the try number, the
// daily challenge's difficulty, and in the tutorial the holder of the tutorial's texts. It
// hands taps to the tap indicator (green when closer to the beat than the ball's window),
// pauses the run (Suspended: time scale 0) and resumes it after a 3-2-1 countdown on real
// time (ContinueGame). Each time it is shown it hands its stamina texts to the stamina
// service (IStamina). Its listeners on the run are added once, when it is created.
#include <string>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "core/gui/widgets/PercentProgress.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/run/IInputListener.h"

namespace tilehop {

class DailyChallengeDifficultyIndicator;
class GodMode;

class IngameGuiPanel : public GiuPanel, public IInputListener {
    ENGINE_COMPONENT(IngameGuiPanel)
  public:
    static constexpr const char* kPanelId = "Ingame/Ingame Panel";
    static constexpr int kResumeSeconds = 3;
    static constexpr double kCoverSeconds = 1.0;

    engine::Handle<engine::Text> tutorialText;
    engine::Handle<engine::GameObject> tutorialHolder;
    engine::Handle<engine::Text> objectiveText;
    engine::Handle<engine::Text> triesText;
    engine::Handle<engine::GameObject> tapToContinueObject;
    engine::Handle<PercentProgress> percent;
    engine::Handle<DailyChallengeDifficultyIndicator> difficultyIndicator;
    engine::Handle<engine::Text> coinsCurrencyText;
    engine::Handle<engine::RectTransform> debugPanel;
    engine::Handle<engine::Button> godModeButton;
    engine::Handle<engine::Text> debugDailyChallengeSectionText;
    engine::Handle<engine::Text> GameCountTimeText;
    engine::Handle<engine::Text> PhysicalValuesText;
    engine::Handle<engine::GameObject> zhedang;
    engine::Handle<engine::GameObject> contiue;
    engine::Handle<engine::GameObject> contiue_time;
    // The buttons bound to Suspended and ContinueGame.
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::Button> continueButton;
    // Texts whose template text is a localisation key: they show the key's text in upper case.
    std::vector<engine::Handle<engine::Text>> localizedTexts;

    // ---- run-time
    bool needTapIndicator = false;
    engine::Handle<engine::Canvas> canvas;
    std::string coinsAtGameStart;
    engine::Handle<GodMode> godMode;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void InputOccured(InputEventType inputType) override;
    // Whether a tap ripples green: closer to the beat than the window, strictly.
    static bool OnTheBeat(float beatTime, float jumpTime, float epsilon);
    void Suspended();
    void ContinueGame();
    void OnPlayStatsChanged();
    void OnGameInitialized();
    void OnGameStarted();
    void TurnOffTapToContinue();
    // The text of contiue_time (empty without one).
    std::string CountdownText() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void Refresh();
    void PlaySlide(const char* state);
    engine::Routine CoverFirstSecond();
    engine::Routine ResumeCountdown();

    bool listening = false;
    engine::EventToken tapToContinueToken{};
    bool tapToContinueListening = false;
    engine::RoutineHandle resumeRoutine{};
    bool resuming = false;
    std::string scratch;
};

}  // namespace tilehop
