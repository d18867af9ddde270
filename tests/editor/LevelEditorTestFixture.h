#pragma once
// The editor scene ("LevelEditor") loaded over the packaged assets, with the level files
// written to a temporary resources mirror, the player's folder (backups, clipboard) in a
// temporary folder, the local clock fixed, and the game's log captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/save/FileManager.h"
#include "core/save/LevelEditorMemory.h"
#include "core/util/DebugMode.h"
#include "editor/EditorComponents.h"
#include "editor/core/LevelEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/panel/LevelEditorGUI.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "engine/ui/Text.h"
#include "gameplay/level/TileData.h"
#include "gameplay/run/RunComponents.h"
#include "platform/time/DateTime.h"
#include "visuals/VisualsComponents.h"

namespace tilehop {

class LevelEditorTest : public ::testing::Test {
  protected:
    using Dir = FileManager::DirectoryType;
    using Type = FileManager::FileType;
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine::Application::ResetPathsForTests();
        engine::Application::SetPersistentDataPath(persistent.Path());
        engine::Application::SetIsPlaying(true);
        engine::Resources::SetOverlayRoots({});
        FileManager::SetResourcesRoot(mirror.Path());
        Varel::DebugMode::ResetForTests();
        engine::RegisterRenderComponents();
        RegisterVisualsComponents();
        RegisterRunComponents();
        RegisterEditorComponents();
        SetClock(24, 1, 5, 9, 3, 7);
    }
    void TearDown() override {
        platform::DateTime::ResetClock();
        FileManager::SetResourcesRoot("");
        LevelEditorMemory::Instance().Clear();
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }

    // The local time, offset 0 from UTC.
    static void SetClock(int yy, int month, int day, int hour, int minute, int second) {
        const int64_t ticks = platform::DateTime(2000 + yy, month, day, hour, minute, second).Ticks();
        platform::DateTime::SetClock({[ticks] { return ticks; }, [](int64_t) { return int64_t{0}; }});
    }

    // Loads the editor scene and lets it start: both views built, the first (unnamed) level open.
    LevelEditorController* OpenEditor() {
        EXPECT_TRUE(engine::Templates::LoadSceneFile(world, "LevelEditor"));
        Step(3);
        return world.FindObjectOfType<LevelEditorController>();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    // Runs a routine of the controller to its end.
    void Run(LevelEditorController* editor, engine::Routine routine) {
        engine::RoutineHandle h = editor->StartCoroutine(std::move(routine));
        for (int i = 0; i < 30 && world.Routines().IsRunning(h); ++i) world.Step(kFrame);
        ASSERT_FALSE(world.Routines().IsRunning(h)) << "the routine did not end";
    }
    // Lets started routines (undo, redo, refresh) finish.
    void Settle() { Step(6); }

    static TileDataPtr Cell(int32_t index, int32_t height, int32_t layer = 0, TileType type = TileType::Basic) {
        return TileData::Make(Position(index, height, layer), type);
    }
    static bool Has(const LevelEditorController* editor, int32_t index, int32_t height, int32_t layer = 0) {
        const TileDataPtr tile = editor->GetTileDataWithPosition(Position(index, height, layer));
        return tile && tile->type != TileType::Empty;
    }
    std::vector<std::string> Backups() const {
        return FileManager::GetFileNames(Dir::GameDirectory, Type::LevelBackupSave);
    }
    std::vector<std::string> LevelFiles() const {
        return FileManager::GetFileNames(Dir::ResourcesDirectory, Type::LevelSave);
    }
    bool LevelFileWritten(const std::string& name) const {
        return engine::FileSystem::IsFile(mirror / ("LevelSaveFiles/" + name + ".bytes"));
    }
    // The text on the control panel's warning line, which the main GUI's ShowWarning writes.
    static std::string ShownWarning() {
        const LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance();
        const LevelEditorGUI* panel = gui != nullptr ? gui->panel.Get() : nullptr;
        const engine::Text* line = panel != nullptr ? panel->warningText.Get() : nullptr;
        return line != nullptr ? line->text : std::string();
    }

    testutil::TempDir mirror;
    testutil::TempDir persistent;
    engine::LogCapture log;
    engine::World world;
};

}  // namespace tilehop
