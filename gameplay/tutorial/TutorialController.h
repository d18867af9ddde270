#pragma once
// The tutorial run's teacher, made by the game controller for tutorial runs and kept over
// restarts in place. At the start of every section (each initialisation) it reads the section
// from the save, writes the section's objective to the HUD and opens "TutorialPopup" (0.6 s
// later in section 0, else on the next frame). In section 0 it judges the taps: a perfect tap
// (closer to the beat than the ball's window) on a new track index and not on a spike counts
// and shows a "perfect" text over the ball's tile, any other judged tap a "miss" text; the
// goal of numberofPerfectJumpsNeeded perfect taps, once met, stays met. It counts the
// distinct checkpoints reached and reports the tutorial level's three checkpoints.
// Creating it resets the saved section to 0: every tutorial visit starts at the beginning.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/gui/PanelMessages.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/TileData.h"
#include "gameplay/run/IInputListener.h"
#include "gameplay/run/ITutorialProgress.h"

namespace tilehop {

class IngameGuiPanel;

class TutorialController : public ITutorialProgress, public IInputListener {
    ENGINE_COMPONENT(TutorialController)
  public:
    static constexpr float kFirstSectionPopupDelay = 0.6f;

    bool isTutorialSectionPerfectDone = false;
    int32_t tutorialSection = 0;
    int32_t numberOfPerfectJumps = 0;
    std::vector<TileData> tileDataList;

    int32_t TutorialSection() const override { return tutorialSection; }
    bool IsTutorialSectionPerfectDone() const override { return isTutorialSectionPerfectDone; }
    int32_t NumberOfPerfectJumpsNeeded() const { return numberofPerfectJumpsNeeded; }
    int32_t CheckpointNumber() const { return checkpointNumber; }
    const std::vector<std::string>& Objectives() const { return objectives; }

    void OnInitialized();
    void OnCheckpoint(const TileData& tile);
    void OnGameStarted();
    void OnGameWillRestart() {}
    void InputOccured(InputEventType type) override;
    void Init();
    void RefreshTutorialMessage();
    engine::Routine DelayPopup(float seconds, std::string id, Varel::GuiManager::PanelMessages messages);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ListenToInput(bool listen);
    std::string ObjectiveOfFirstSection() const;

    int32_t numberofPerfectJumpsNeeded = 2;
    int32_t lastJumpIndex = -1;
    int32_t checkpointNumber = -1;
    // The last checkpoint reached (a default tile until then).
    std::optional<TileData> prevCheckpointTileData;
    engine::Handle<IngameGuiPanel> ingameGuiPanel;
    std::vector<std::string> objectives;
    bool listeningToInput = false;
};

}  // namespace tilehop
