/*
 * Starts the level editor scene and, headless, checks that it really opened something. PayloadFor
 * turns the options into the scene payload and Load hands it to the scene loader. RunHeadless
 * calls Load itself before it steps frames, so a headless caller must not load the scene first.
 * What it prints is read from the editor's own objects once the opener reports that the level is
 * open.
 */
#include "app/EditorRun.h"

#include <string>

#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/model/LevelEditorTestData.h"
#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "engine/scene/World.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

namespace EditorRun {

namespace {

constexpr int kMaxStartFrames = 600;

}  // namespace

std::shared_ptr<engine::AnyTable> PayloadFor(const GameRunOptions& options) {
    auto payload = std::make_shared<engine::AnyTable>();
    if (options.levelName.empty()) return payload;
    // The editor sets the record's theme on the level it reopens: the level's own theme.
    const std::shared_ptr<LevelData> level = LevelData::CreateFromSave(options.levelName);
    // An unreadable level gets Laboratory as its theme and its name is still passed on; the
    // failure is left to the tile check in RunHeadless.
    const ThemeId theme = level ? level->themeId : ThemeId::Laboratory;
    payload->Set(PayloadKeys::kLevelEditorTestData, LevelEditorTestData(options.levelName, theme));
    return payload;
}

void Load(const GameRunOptions& options) {
    SceneLoader::LoadLevel(static_cast<int>(Scenes::LevelEditor), false, PayloadFor(options));
}

int RunHeadless(engine::HeadlessRunner& runner, const GameRunOptions& options, std::ostream& out, std::ostream& err) {
    Load(options);
    engine::World& world = engine::World::Current();
    const LevelEditorOpener* opener = nullptr;
    for (int frame = 0; frame < kMaxStartFrames; ++frame) {
        runner.Step();
        // Looked up again after each step, because the scene's objects may not exist in the first
        // frames.
        opener = world.FindObjectOfType<LevelEditorOpener>();
        if (opener != nullptr && opener->Opened()) break;
    }
    const LevelEditorController* editor = LevelEditorController::Instance();
    // The loop can also end by running out of frames, so the opener is tested again here.
    if (opener == nullptr || !opener->Opened() || editor == nullptr || editor->Level3D() == nullptr) {
        err << "tilehop: the level editor did not start\n";
        return 3;
    }
    const int32_t tiles = editor->Level3D()->TileCount();
    const int32_t tiles2D = editor->Level2D() != nullptr ? editor->Level2D()->TileCount() : 0;
    out << "editor: level " << editor->LevelName().value_or("(new)") << " open: " << tiles << " tiles, 2D view "
        << tiles2D << " tiles of layer " << editor->ActualLayer() << ", length " << editor->GetLevelLength(0) << "\n";
    // Zero tiles is an error for a named level only: a new level may be empty.
    if (!options.levelName.empty() && tiles == 0) {
        err << "tilehop: the level " << options.levelName << " could not be read\n";
        return 3;
    }
    return 0;
}

}  // namespace EditorRun

}  // namespace tilehop
