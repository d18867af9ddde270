#pragma once
// One level of a batching tree. A tree per batching tag splits the meshes it is given four
// times: by grid cell (BatchPosition, the root), by material (BatchMaterial), into chunks of
// about 30,000 vertices (BatchLimit) and finally the chunk that owns a merged mesh
// (BatchFinal). A level keeps, for every registered mesh filter, the lower-level batchers
// holding a part of it, and the lower-level batchers in creation order.
//
// Flags travel along the path of a mesh: a registration or removal marks every batcher on it
// fully dirty (vertices must be rebuilt) and dirty (triangles must be rebuilt); a visibility
// change marks it dirty. The root's per-frame pass walks the flagged batchers downwards and
// clears each child's flag as it hands the rebuild on; the chunks do the work a frame later.
//
// Mesh filters are keyed by their object id (Key), which stays valid while the filter's
// object is being destroyed.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"

namespace tilehop {

class Batchable;

class AbstractBatcher : public engine::Component {
  public:
    using FilterKey = uint64_t;
    static FilterKey Key(const engine::MeshFilter* filter);

    // One member of a chunk: a mesh filter and the sub-meshes of it that use the chunk's
    // material.
    struct FilterWithSubMeshIndecies {
        FilterKey key = 0;
        engine::Handle<engine::MeshFilter> filter;
        std::vector<int32_t> subMeshIndecies;
        engine::Handle<Batchable> batchable;
        // Where the member's vertices start in the merged mesh and how many there are, as of
        // the chunk's last full rebuild (-1: not in the merged mesh yet).
        int32_t builtBase = -1;
        int32_t builtCount = 0;
        // Where the member's triangles start in the chunk's triangle list, how many indices it
        // has there and whether it was shown, as of the last triangle rebuild.
        size_t triStart = 0;
        size_t triCount = 0;
        bool shown = false;
    };

    // What a batcher stands for.
    struct ExtraData {
        engine::Vector2 gridIndex;
        std::shared_ptr<engine::Material> material;
        std::vector<FilterWithSubMeshIndecies> filterWithSubmeshIndecies;
    };

    bool isDirty = false;
    bool isFullyDirty = false;
    ExtraData data;
    engine::Handle<AbstractBatcher> parentBatch;

    // A new lower-level batcher for sub-mesh s of a mesh, or null.
    virtual AbstractBatcher* CreateLowerLevel(Batchable& mesh, int32_t subMeshIndex);
    // The existing lower-level batcher for sub-mesh s of a mesh, or null.
    virtual AbstractBatcher* GetLowerLevelBatcher(Batchable& mesh, int32_t subMeshIndex);
    // Whether each sub-mesh is registered on its own.
    virtual bool CareAboutSubMeshes() const { return false; }
    virtual bool shouldDestruct() const { return true; }

    // Hand the rebuild on to every flagged lower-level batcher (then clear its flag).
    virtual void RebuildFully();
    virtual void RebuildDirty();

    // Adds a mesh (its filter and renderer) below this batcher; a filter already registered
    // here is ignored.
    virtual void Register(Batchable& mesh);
    // Removes a filter from every batcher holding a part of it; an unknown one only marks
    // this batcher dirty.
    virtual void UnRegister(FilterKey filter);
    // A registered filter's part was shown or hidden (Batchable::visible holds the flag).
    virtual void SetVisible(bool visible, FilterKey filter);

    bool IsRegistered(FilterKey filter) const { return filterToLowerLevelBatch.contains(filter); }
    const std::vector<engine::Handle<AbstractBatcher>>& AllLowerLevel() const { return allLowerLevel; }
    // Removes a child from the lower levels and every key that maps to it.
    virtual void OnBatchDestroyed(AbstractBatcher* child);

  protected:
    // A new child object of this batcher's object (local placement zero) with a batcher T.
    template <class T>
    T* MakeChild(const std::string& name);

    std::unordered_map<FilterKey, std::vector<engine::Handle<AbstractBatcher>>> filterToLowerLevelBatch;
    std::vector<engine::Handle<AbstractBatcher>> allLowerLevel;
};

}  // namespace tilehop

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

template <class T>
T* AbstractBatcher::MakeChild(const std::string& name) {
    engine::GameObject* go = gameObject()->world().CreateGameObject(name);
    go->transform()->SetParentAndZero(transform());
    go->SetLayer(gameObject()->Layer());
    T* batcher = go->AddComponent<T>();
    batcher->parentBatch = this;
    return batcher;
}

}  // namespace tilehop
