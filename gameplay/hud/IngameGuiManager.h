#pragma once
// The game scene's panel manager. Besides the base manager's panels and popups it
// - routes the end of a run: the tutorial's popups and section steps, "Dead Panel" for a
//   failed adventure stage that passed a checkpoint, "Results Panel" otherwise;
// - switches the game's taps off while the HUD panel or a gated popup opens, closes or is up,
//   and back on 0.5 s after (on the next frame in a restarted run);
// - drives the blanket, a cover that hides the scene while the run is set up;
// - sets the engine's target frame rate (kTargetFrameRate) when it is created.
// Its listeners on the game controller are added once for the life of the scene; a restart
// in place does not add them again.
#include <string>

#include "core/gui/GuiPanelManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace tilehop {

class IngameGuiManager : public Varel::GuiManager::GuiPanelManager {
    ENGINE_COMPONENT(IngameGuiManager)
  public:
    static constexpr const char* kIngamePanel = "Ingame/Ingame Panel";
    static constexpr const char* kTutorialPopup = "TutorialPopup";
    static constexpr const char* kGenericPopup = "GenericPopup";
    static constexpr const char* kDeadPanel = "Dead Panel";
    static constexpr const char* kResultsPanel = "Results Panel";
    // The revive screen's message keys and values.
    static constexpr const char* kCheckpointValueKey = "CHECKPOINT_VALUE";
    static constexpr const char* kCountdownTimeKey = "COUNTDOWN_TIME";
    static constexpr int32_t kCheckpointValue = 10;
    static constexpr int32_t kCountdownTime = 5;
    // The one target frame rate of the desktop game.
    static constexpr int kTargetFrameRate = 60;
    // Taps come back this long after the HUD opened or a gated popup closed.
    static constexpr double kInputEnableDelay = 0.5;
    static constexpr const char* kBlanketInitialized = "GameInitialized";
    static constexpr const char* kBlanketEnded = "GameEnded";

    engine::Handle<engine::Animator> blanketAnimator;
    bool needBlanketForMoar = false;
    // The messages the end of the last run opened its screen with (null for none).
    Varel::GuiManager::PanelMessages endOfRunMessages;

    // The scene's manager when it is the in-game one.
    static IngameGuiManager* Ingame();

    // What the player sees now: the top popup (open or waiting to open), else the panel open
    // or waiting to open; "" before the first opening.
    std::string ShownScreen() const;

    void BlanketGameEnded();
    void SetEnableGameInput();
    void SetDisableGameInput();
    void OnGameEnded(bool success);
    void OnGameWillRestart();
    void TutorialSectionFailedAtCheckpoint(const std::string& text);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    // Hooks the taps to a panel's (HUD) or popup's openings and closings.
    void AddGameInputControllerPanel(const std::string& id);
    void AddGameInputControllerPopup(const std::string& id);
    void OnLevelDataSet();
    void BlanketGameInitialized();
    engine::Routine EnableGameInput(bool restarted);
    engine::Routine RestartNextFrame();
    engine::Routine ReopenHud();

    bool hudHooked = false;
    bool genericHooked = false;
    bool tutorialHooked = false;
    bool gameHooked = false;
    bool reopeningHud = false;
    static constexpr int kReopenFrames = 600;
};

}  // namespace tilehop
