#pragma once
// The level editor's open document: the level's name, its LevelData, the two views built from
// it (the 2D grid, which holds only the actual layer, and the 3D preview, which holds every
// layer) and the editing state. A plain value: it is copied when it is handed to listeners.
//
// The measurements run over the 2D view's tiles, that is over the actual layer only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

struct LevelEditorData {
    // None: a new level that was never named (not the same as the empty name).
    std::optional<std::string> levelName;
    std::shared_ptr<LevelData> levelData;
    engine::Handle<Level> level2D;
    engine::Handle<Level> level3D;
    bool beautify = true;
    // False until both views were built at start-up.
    bool levelPrefabsInitialized = false;
    int32_t actualLayer = 0;  // never below 0

    void Init(std::optional<std::string> name) {
        levelName = std::move(name);
        Init();
    }
    void Init() {
        actualLayer = 0;
        beautify = true;
    }

    // Writes GetLevelMinHeight() into the level's minHeight.
    void UpdateLevelData();
    // The lowest height among the 2D view's tiles; 0 when it has none (a level saved with an
    // empty actual layer would otherwise be shifted by the largest integer).
    int32_t GetLevelMinHeight() const;
    // Tiles of the 2D view that carry a pickup.
    int32_t GetPickUpNumber() const;
    // The greatest index among the 2D view's tiles of that layer (0 when none).
    int32_t GetLevelMaxIndex(int32_t layer) const;
    int32_t GetLevelMaxIndex() const;
    // The greatest height among the 2D view's tiles at that index (0 when none).
    int32_t GetLevelMaxHeight(int32_t index) const;
    int32_t GetLevelMaxHeight() const;
    // The greatest layer among the 2D view's tiles (0 when none).
    int32_t GetLevelMaxLayer() const;
};

}  // namespace tilehop
