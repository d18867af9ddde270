#pragma once
// What a tile needs of the level view that placed it: the world placement of cells, the root
// that holds moving objects, the shown level data (its theme), the template provider and the
// run the view is shown in. The level view component implements it.
#include "core/model/Position.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
namespace tilehop {

class ILevelViewHost;
class ITilePrefabProvider;
class LevelData;

// A cell's world placement.
struct LevelWorldCoords {
    engine::Vector3 position;
    engine::Quaternion rotation;
    LevelWorldCoords() = default;
    LevelWorldCoords(const engine::Vector3& position_, const engine::Quaternion& rotation_)
        : position(position_), rotation(rotation_) {}
};

class ILevelView {
  public:
    virtual ~ILevelView() = default;
    // The view's component (tiles keep a handle to it, so a destroyed view reads as none).
    virtual engine::Component* LevelComponent() = 0;
    virtual LevelWorldCoords GetWorldCoordsForPosition(const Position& position) = 0;
    // Parent of the tiles that move; spike glows are made under it. May be null.
    virtual engine::Transform* GetDynamicTileRoot() = 0;
    // The shown level data, or null.
    virtual const LevelData* GetLevelData() const = 0;
    // May be null.
    virtual ITilePrefabProvider* GetTilePrefabProvider() = 0;
    // The run the view is shown in, or null (no run: the editor, tests).
    virtual const ILevelViewHost* GetRunHost() const { return nullptr; }
};

}  // namespace tilehop
