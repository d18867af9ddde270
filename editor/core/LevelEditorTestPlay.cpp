// Test play: the open level played in the game scene, and the return from it. The level is
// handed over by name in a new record (the game reads the level's saved file); the game sends
// the same record back, marked as game data, when the run is left.
#include <memory>
#include <utility>

#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"

namespace tilehop {

namespace {

constexpr float kViewsCheckSeconds = 1.0f;

}  // namespace

void LevelEditorController::StartTest(LevelEditorTestData record) {
    if (record.levelName.empty()) {
        Logger::LogError("LevelEditorController: the level has no name yet; it cannot be tested");
        return;
    }
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(PayloadKeys::kLevelEditorTestData, std::move(record));
    SceneLoader::LoadLevel(static_cast<int>(Scenes::Ingame), true, std::move(payload));
}

void LevelEditorController::TestLevel() {
    LevelEditorTestData record(LevelName().value_or(""), ThemeID());
    record.overrideStartPosition = false;
    StartTest(std::move(record));
}

void LevelEditorController::TestLevelToSelectedPosition(const Position& startPosition, bool endless) {
    LevelEditorTestData record(LevelName().value_or(""), ThemeID());
    record.overrideStartPosition = true;
    record.startPosition = startPosition;
    record.endless = endless;
    StartTest(std::move(record));
}

void LevelEditorController::OnLevelDataSet(engine::AnyTable& table) {
    const LevelEditorTestData* record = table.Get<LevelEditorTestData>(PayloadKeys::kLevelEditorTestData);
    // Without a level name there is nothing to reopen: the editor starts with a new level.
    if (record == nullptr || record->levelName.empty()) return;
    loadingLevelData = true;
    StartCoroutine(LoadLevelData(*record));
}

engine::Routine LevelEditorController::LoadLevelData(LevelEditorTestData editorTestData) {
    loadingLevelData = true;
    while (!data.levelPrefabsInitialized) co_await engine::WaitForSeconds(kViewsCheckSeconds);
    // The level is read first and the record's theme set on it afterwards: the theme then
    // lands on the reloaded level (its file holds the same theme after a test's save) and
    // the 3D view is rebuilt once for it, never while the load is still building it.
    co_await LoadLevel(editorTestData.levelName);
    // Open once the theme's 3D rebuild is done too, so that both views show the level.
    bool refreshed = false;
    const engine::EventToken token = onLevelRefreshedEvent.Add([&refreshed](Level*) { refreshed = true; });
    SetTheme(editorTestData.themeId);
    while (!refreshed) co_await engine::NextFrame();
    onLevelRefreshedEvent.Remove(token);
    loadingLevelData = false;
}

}  // namespace tilehop
