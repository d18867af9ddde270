/*
 * Measures the open level by walking the tiles that the 2D view holds at the moment of the call;
 * nothing is cached, so an edit shows in the next measurement. Without a view each measurement
 * gives 0. The minimum height is also copied into the level data, which has to happen before a
 * save that should carry it.
 */
#include "editor/core/LevelEditorData.h"

#include <algorithm>

#include "gameplay/level/Tile.h"

namespace tilehop {

namespace {

// Folds f over the 2D view's tiles (their data), starting from `start`.
template <class F>
int32_t Fold(const engine::Handle<Level>& view, int32_t start, F f) {
    const Level* level = view.Get();
    if (level == nullptr) return start;
    int32_t value = start;
    // A tile whose handle no longer resolves is passed on as null, but its position still counts.
    for (const auto& [position, tile] : level->Tiles()) value = f(value, position, tile.Get());
    return value;
}

}  // namespace

void LevelEditorData::UpdateLevelData() {
    if (levelData) levelData->minHeight = GetLevelMinHeight();
}

int32_t LevelEditorData::GetLevelMinHeight() const {
    const Level* level = level2D.Get();
    // The minimum cannot be folded from 0 like the maxima: heights 2 and 5 would give 0 instead of
    // 2.
    if (level == nullptr || level->TileCount() == 0) return 0;
    return level->GetLevelMinHeight();
}

int32_t LevelEditorData::GetPickUpNumber() const {
    return Fold(level2D, 0, [](int32_t n, const Position&, const Tile* tile) {
        const bool pickup = tile != nullptr && tile->data && tile->data->pickupData.type != PickupType::Empty;
        return pickup ? n + 1 : n;
    });
}

int32_t LevelEditorData::GetLevelMaxIndex(int32_t layer) const {
    // The fold starts at 0, so an index below 0 never shows in the result.
    return Fold(level2D, 0, [layer](int32_t n, const Position& p, const Tile*) {
        return p.layer == layer ? std::max(n, p.index) : n;
    });
}

int32_t LevelEditorData::GetLevelMaxIndex() const {
    const Level* level = level2D.Get();
    return level != nullptr ? level->GetLevelMaxIndex() : 0;
}

int32_t LevelEditorData::GetLevelMaxHeight(int32_t index) const {
    return Fold(level2D, 0, [index](int32_t n, const Position& p, const Tile*) {
        return p.index == index ? std::max(n, p.height) : n;
    });
}

int32_t LevelEditorData::GetLevelMaxHeight() const {
    return Fold(level2D, 0, [](int32_t n, const Position& p, const Tile*) { return std::max(n, p.height); });
}

int32_t LevelEditorData::GetLevelMaxLayer() const {
    return Fold(level2D, 0, [](int32_t n, const Position& p, const Tile*) { return std::max(n, p.layer); });
}

}  // namespace tilehop
