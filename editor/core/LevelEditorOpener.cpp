/*
 * Waits one frame and then sees that the scene has an open level: either it waits out the load
 * that the document controller has under way, or it asks for a new unnamed level. The controller's
 * loading flag decides between the two; the name kept from the payload is only there to be read.
 */
#include "editor/core/LevelEditorOpener.h"

#include "core/boot/PayloadKeys.h"
#include "core/model/LevelEditorTestData.h"
#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"

namespace tilehop {

void LevelEditorOpener::OnLevelDataSet(engine::AnyTable& data) {
    if (const auto* test = data.Get<LevelEditorTestData>(PayloadKeys::kLevelEditorTestData)) {
        if (!test->levelName.empty()) levelToOpen = test->levelName;
    }
}

void LevelEditorOpener::Start() { StartCoroutine(Open()); }

engine::Routine LevelEditorOpener::Open() {
    co_await engine::NextFrame();
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) {
        Logger::LogError("LevelEditorOpener: no document controller in the scene");
        co_return;
    }
    if (editor->IsLoadingLevelData()) {
        // The payload's level: one load, by the controller, so that it opens once.
        while (editor->IsLoadingLevelData()) {
            co_await engine::NextFrame();
            // Looked up again after every frame, since the controller may be gone by then; opened
            // then stays false.
            editor = LevelEditorController::Instance();
            if (editor == nullptr) co_return;
        }
    } else {
        editor->CreateLevel(std::nullopt);
    }
    opened = true;
}

}  // namespace tilehop
