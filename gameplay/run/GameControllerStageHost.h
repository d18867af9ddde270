#pragma once
// The scene's game controller seen as the run host of the staging (camera rig, machines,
// distance checks): its state, ball, level view and theme, camera rig, onInitialized and
// onBallFinished, and DropDownBall.
#include <optional>

#include "engine/core/Handle.h"
#include "gameplay/run/IRunStageHost.h"

namespace tilehop {

class GameController;

class GameControllerStageHost final : public IRunStageHost {
  public:
    // The host over GameController::Instance(), or null when there is no game controller.
    static IRunStageHost* ForSceneController();

    engine::Object* RunHostObject() override;
    bool IsRunInitialized() const override;
    bool IsRunFailed() const override;
    Ball* GetBall() override;
    ILevelView* GetLevelView() override;
    std::optional<ThemeId> GetPlayedTheme() override;
    CameraController* GetCameraController() override;
    engine::Event<>& OnInitializedEvent() override;
    engine::Event<>& OnBallFinishedEvent() override;
    void DropDownBall() override;

  private:
    GameController* Controller() const;
    engine::Handle<GameController> controller;
};

}  // namespace tilehop
