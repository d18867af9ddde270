#pragma once
// Opens the first level of the editor scene. When the scene's payload names a level
// (PayloadKeys::kLevelEditorTestData, as a test run hands back or the game's command line
// hands in) the document controller reopens it (LevelEditorController::LoadLevelData) and the
// opener only waits for that; otherwise, one frame after it starts, it creates a new unnamed
// level. By then the document controller has started and built its views.
#include <optional>
#include <string>

#include "core/boot/ILevelDataReceiver.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace tilehop {

class LevelEditorOpener : public engine::Component, public ILevelDataReceiver {
    ENGINE_COMPONENT(LevelEditorOpener)

  public:
    void OnLevelDataSet(engine::AnyTable& data) override;
    const std::optional<std::string>& LevelToOpen() const { return levelToOpen; }
    // True once the first level is open (loaded or created).
    bool Opened() const { return opened; }

  protected:
    void Start() override;

  private:
    engine::Routine Open();

    std::optional<std::string> levelToOpen;
    bool opened = false;
};

}  // namespace tilehop
