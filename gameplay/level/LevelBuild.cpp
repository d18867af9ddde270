// Level: loading the layers' splines, placing tile objects, and grid-to-world placement.
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/util/BetterSetParent.h"
#include "core/util/Logger.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Tile.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

namespace {

const platform::Spline* CurveOf(const engine::Handle<GameSpline>& handle) {
    GameSpline* spline = handle.Get();
    platform::SplineComponent* track = spline != nullptr ? spline->TrackSpline() : nullptr;
    return track != nullptr ? &track->GetSpline() : nullptr;
}

// The offset of a runtime segment's last cell from its first; -1 for a reversed record.
int32_t SegmentCells(const Level::RuntimeSegment& segment) {
    const int64_t cells = static_cast<int64_t>(segment.end.index) - segment.start.index;
    return cells >= 0 && cells <= INT32_MAX ? static_cast<int32_t>(cells) : -1;
}

}  // namespace

bool Level::AllSplinesInitialized() const {
    for (const auto& [layer, handle] : splinesForLayer) {
        GameSpline* spline = handle.Get();
        if (spline == nullptr) continue;  // destroyed meanwhile: nothing to wait for
        platform::SplineComponent* track = spline->TrackSpline();
        // A spline object without the package's component can never report ready; it is
        // placed as a layer without spline instead of stalling the build.
        if (track != nullptr && !track->IsInitialized()) return false;
    }
    return true;
}

engine::Routine Level::BuildLevel(int32_t layerToBuild, bool useSplines) {
    if (!levelData) {
        Logger::LogError("BuildLevel called before Initialize");
        co_return;
    }
    Logger::Log(std::string("Build level started, using splines: ") + (useSplines ? "True" : "False"));
    if (useSplines) {
        for (const auto& [layer, splineData] : levelData->splinesForLayer) {
            if (GetSpline(layer) != nullptr) continue;
            const std::string name = splineData.prefabName.value_or("");
            Logger::Log("Spline prefab path: " + std::string(GameSplineTemplates::kFolder) + "/" + name);
            // The name comes from the level file: the template lookup refuses names that
            // would leave the spline folder (logged like a missing template).
            GameSpline* templ = GameSplineTemplates::Load(name);
            Logger::Log("Spline prefab: " + (templ != nullptr ? templ->gameObject()->Name() : std::string("null")));
            if (templ == nullptr) continue;
            engine::GameObject* copy = gameObject()->world().Instantiate(*templ->gameObject());
            GameSpline* spline = copy != nullptr ? copy->GetComponent<GameSpline>() : nullptr;
            if (spline == nullptr) continue;
            spline->Initialize(nullptr);
            BetterSetParent::SetParentAndZero(copy->transform(), transform());
            splinesForLayer[layer] = spline;
        }
        co_await engine::NextFrame();
        co_await engine::WaitUntil([this] { return AllSplinesInitialized(); });
        Logger::Log("All splines initialized");
        if (!levelData) co_return;
    }
    if (!levelData->tiles) co_return;
    for (const TileDataPtr& tile : *levelData->tiles) {
        if (!tile) continue;
        if (layerToBuild < 0 || tile->position.layer == layerToBuild) CreateTile(tile);
    }
}

bool Level::IsStaticType(TileType type) const {
    for (TileType t : staticTileTypes) {
        if (t == type) return true;
    }
    return false;
}

void Level::CreateTile(const TileDataPtr& tileData) {
    if (!tileData || tileData->type == TileType::Empty) return;
    engine::GameObject* templ = tilePrefabProvider ? tilePrefabProvider->GetTilePrefab(tileData->type) : nullptr;
    if (templ == nullptr) return;
    const Position position = tileData->position;
    RemoveTileAtPosition(position);
    const WorldCoords c = GetWorldCoordsForPosition(position);
    engine::Transform* parent = IsStaticType(tileData->type) ? StaticRoot() : GetDynamicTileRoot();
    // The roots sit at the level's origin, so the world placement is also the local one.
    engine::GameObject* go = EnsurePool()->Spawn(*templ, c.position, c.rotation, parent);
    if (go == nullptr) return;
    Tile* tile = go->GetComponent<Tile>();
    if (tile == nullptr) {
        Logger::LogError("Level: the tile template \"" + templ->Name() + "\" has no Tile");
        tilePool->Despawn(go);
        return;
    }
    go->transform()->SetLocalScale(engine::Vector3::One());
    tiles[position] = tile;
    tile->data = tileData;
    // A pooled object may still carry the column height of the cell it showed before.
    tile->beautifyColoumnHeight = 1;
    tile->Initialize(this, isInEditor);
}

void Level::PlaceAlong(const platform::Spline& spline, int32_t offset, int32_t lastOffset, bool alwaysExtend,
                       engine::Vector3& xz, engine::Vector3& tangent) const {
    const float w = tileWidth;
    const float d = w * static_cast<float>(offset);
    tangent = spline.GetTangentAtDistance(d);
    const float length = spline.Length();
    if (!alwaysExtend && d <= length) {
        xz = spline.GetPointAtDistance(d);
        return;
    }
    // Past the end: whole tiles along the spline, then straight on along the end tangent.
    int64_t n = 0;
    if (w > 0.0f) {
        const double whole = std::floor(static_cast<double>(length) / static_cast<double>(w));
        n = whole > 0.0 ? static_cast<int64_t>(std::min(whole, 2147483647.0)) : 0;
    }
    // A segment whose spline runs on past its last cell ends at that cell: the track goes on
    // from there, along the spline's direction at that cell (not from the far end of the
    // spline back along a tangent taken in the middle of its curve).
    if (lastOffset >= 0 && lastOffset < n) {
        n = lastOffset;
        tangent = spline.GetTangentAtDistance(w * static_cast<float>(n));
    }
    const engine::Vector3 base = spline.GetPointAtDistance(w * static_cast<float>(n));
    const float along = w * static_cast<float>(static_cast<int64_t>(offset) - n);
    xz = base + tangent * along;
}

Level::WorldCoords Level::GetWorldCoordsForPosition(const Position& p) {
    const float w = tileWidth;
    const float y = tileHeight * static_cast<float>(p.height);
    auto layerSpline = splinesForLayer.find(p.layer);
    const platform::Spline* own = layerSpline != splinesForLayer.end() ? CurveOf(layerSpline->second) : nullptr;
    if (own == nullptr) {
        return WorldCoords(engine::Vector3(w * static_cast<float>(p.index), y, 0.0f), engine::Quaternion::Identity());
    }
    engine::Vector3 xz;
    engine::Vector3 tangent;
    const RuntimeSegment* segment = GetSegmentForPosition(p);
    const platform::Spline* segmentCurve = segment != nullptr ? CurveOf(segment->spline) : nullptr;
    if (segmentCurve != nullptr) {
        PlaceAlong(*segmentCurve, p.index - segment->start.index, SegmentCells(*segment), false, xz, tangent);
    } else {
        bool placed = false;
        if (const ILevelViewHost* run = runHost.Get(); run != nullptr && run->IsDailyChallengeRun()) {
            // A daily track's cells beyond the joined segments continue from the last one.
            const RuntimeSegment* last = FindLastSegment();
            const platform::Spline* lastCurve = last != nullptr ? CurveOf(last->spline) : nullptr;
            if (lastCurve != nullptr) {
                PlaceAlong(*lastCurve, p.index - last->start.index, SegmentCells(*last), true, xz, tangent);
                placed = true;
            }
        }
        if (!placed) PlaceAlong(*own, p.index, -1, false, xz, tangent);
    }
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(tangent, engine::Vector3::Up()) *
                                        engine::Quaternion::Euler(0.0f, -90.0f, 0.0f);
    return WorldCoords(engine::Vector3(xz.x, y, xz.z), rotation);
}

}  // namespace tilehop
