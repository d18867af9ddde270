// STAND-IN: replaced by the owner's class at merge
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/model/LevelEditorTestData.h"
#include "editor/core/LevelEditorController.h"

namespace tilehop {

namespace {
constexpr int kGameScene = 3;

// Each call makes a table of its own and moves the record into it, then passes the table on to the
// scene loader.
void LoadGameWith(LevelEditorTestData record) {
    auto table = std::make_shared<engine::AnyTable>();
    table->Set(PayloadKeys::kLevelEditorTestData, std::move(record));
    SceneLoader::LoadLevel(kGameScene, true, std::move(table));
}
}  // namespace

// A level without a name travels with the empty string, since the record holds a plain string.
void LevelEditorController::TestLevel() { LoadGameWith(LevelEditorTestData(LevelName().value_or(""), ThemeID())); }

void LevelEditorController::TestLevelToSelectedPosition(const Position& startPosition, bool endless) {
    LevelEditorTestData record(LevelName().value_or(""), ThemeID());
    // The flag goes with the position: it marks the record as carrying a start cell of its own.
    record.overrideStartPosition = true;
    record.startPosition = startPosition;
    record.endless = endless;
    LoadGameWith(std::move(record));
}

}  // namespace tilehop
