#pragma once
// The level editor in the game's window, for the editor's window tests: the shared game fixture
// with one step that opens the editor on a level and waits until it has opened.
#include "WindowedGameFixture.h"

#if TILEHOP_HAS_WINDOW
#include <string>

#include "editor/core/LevelEditorOpener.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace windowedgame {

class WindowedEditorFixture : public WindowedGameFixture {
  protected:
    // Whether the editor scene has opened its level.
    static bool EditorOpen() {
        const auto* opener = engine::World::Current().FindObjectOfType<LevelEditorOpener>();
        return opener != nullptr && opener->Opened();
    }
    // Opens the editor in a window of width × height pixels on the stored level `level` (empty:
    // a new level) and waits up to 10 s of game time for it to open. Call it through
    // ASSERT_NO_FATAL_FAILURE.
    void OpenEditorOn(const std::string& level, int width, int height, WindowedOptions options = {}) {
        run.editor = true;
        run.levelName = level;
        Open(options, width, height);
        ASSERT_TRUE(StepUntil(EditorOpen, 10.0)) << "the editor did not open";
    }
};

}  // namespace windowedgame

}  // namespace tilehop

#endif
