#pragma once
// The payload record of a test play: the level the game builds by name, its theme, an optional
// start cell, and whether the record is on its way back from the game to the editor.
#include <string>
#include <utility>

#include "core/model/Position.h"
#include "core/model/ThemeId.h"

namespace tilehop {

class LevelEditorTestData {
  public:
    std::string levelName;
    bool overrideStartPosition = false;
    Position startPosition;
    ThemeId themeId = ThemeId::Laboratory;
    bool endless = false;
    // Set by the game when the run returns to the editor.
    bool isGameData = false;

    LevelEditorTestData() = default;
    LevelEditorTestData(std::string levelName_, ThemeId themeId_)
        : levelName(std::move(levelName_)), themeId(themeId_) {}
};

}  // namespace tilehop
