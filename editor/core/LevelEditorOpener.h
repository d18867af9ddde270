#pragma once
// Opens the first level of the editor scene: one frame after it starts, the level named by the
// scene's payload (PayloadKeys::kLevelEditorTestData, as a test run hands back or the game's
// command line hands in) is loaded, else a new unnamed level is created. By then the document
// controller has started and built its views.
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
