// Level: merging stacked tiles into columns. A column is drawn as its top tile with one tall
// cylinder reaching down to the bottom of the column; the tiles inside it are hidden, except
// ceiling spikes, which stay visible. A separator tile (beautifySeparator) ends the column
// below it and starts its own.
#include <vector>

#include "core/util/Logger.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "gameplay/level/IBatchableMesh.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

namespace {

void SetBelowPlatformGlowShown(Tile& tile, bool shown) {
    IBelowPlatformGlow* glow = tile.belowPlatformGlow.Get();
    if (glow == nullptr) return;
    // A merged glow is drawn by its batch: show or hide its part there too.
    if (IBatchableMesh* merged = glow->GetComponent<IBatchableMesh>()) merged->SetVisible(shown);
    glow->gameObject()->SetActive(shown);
}

bool IsCeilingSpike(const Tile& tile) { return tile.data && tile.data->type == TileType::CeilingSpike; }

}  // namespace

void Level::Beautify() {
    Logger::Log("Beautify tiles");
    for (const auto& [cell, handle] : tiles) {
        if (Tile* tile = handle.Get()) BeautifyTile(cell, *tile);
    }
}

void Level::BeautifyTile(const Position& cell, Tile& top) {
    if (!top.beautifySeparator && GetTile(cell.index, cell.height + 1, cell.layer) != nullptr) return;

    // Walk down the column: plain tiles and ceiling spikes join; another separator or an empty
    // cell ends it.
    int32_t count = 1;
    bool bottomIsCeilingSpike = IsCeilingSpike(top);
    for (int32_t k = cell.height - 1;; --k) {
        Tile* below = GetTile(cell.index, k, cell.layer);
        if (below == nullptr) break;
        if (!IsCeilingSpike(*below) && below->beautifySeparator) {
            bottomIsCeilingSpike = false;
            break;
        }
        ++count;
        bottomIsCeilingSpike = IsCeilingSpike(*below);
        if (!IsCeilingSpike(*below)) below->gameObject()->SetActive(false);
        if (k == INT32_MIN) break;
    }

    if (count == 1) {
        top.gameObject()->SetActive(true);
        SetBelowPlatformGlowShown(top, true);
        top.SetCylinderSize(engine::Vector2(tileWidth, smallHeight));
        return;
    }
    top.gameObject()->SetActive(true);  // it may have been inside a column before an edit
    top.beautifyColoumnHeight = count;
    float height = smallHeight + tileHeight * static_cast<float>(count - 1);
    if (bottomIsCeilingSpike) height -= smallHeight;
    // A pooled tile may have had its glow switched off by an earlier column.
    SetBelowPlatformGlowShown(top, !bottomIsCeilingSpike);
    top.SetCylinderSize(engine::Vector2(tileWidth, height));
}

}  // namespace tilehop
