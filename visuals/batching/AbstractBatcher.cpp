/*
 * Gives the levels of a batching tree their shared bookkeeping: which lower batchers hold a mesh
 * filter and which of them need a rebuild. Register asks the GetLowerLevelBatcher and
 * CreateLowerLevel hooks for a target per sub-mesh, and the key map it fills is the path that
 * UnRegister and SetVisible follow down. These calls leave flags behind; a later rebuild pass from
 * above finds the flagged children and passes the work on.
 */
#include "visuals/batching/AbstractBatcher.h"

#include <algorithm>

#include "visuals/batching/Batchable.h"

namespace tilehop {

AbstractBatcher::FilterKey AbstractBatcher::Key(const engine::MeshFilter* filter) {
    // Key 0 stands for no filter, and Register refuses it. The index fills the upper 32 bits and
    // the generation the lower: index 3 with generation 2 gives 3 * 2^32 + 2 = 12884901890.
    if (filter == nullptr) return 0;
    const engine::ObjectId id = filter->Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

AbstractBatcher* AbstractBatcher::CreateLowerLevel(Batchable& /*mesh*/, int32_t /*subMeshIndex*/) { return nullptr; }

AbstractBatcher* AbstractBatcher::GetLowerLevelBatcher(Batchable& /*mesh*/, int32_t /*subMeshIndex*/) {
    return nullptr;
}

void AbstractBatcher::RebuildFully() {
    for (const auto& handle : allLowerLevel) {
        AbstractBatcher* lower = handle.Get();
        if (lower == nullptr || !lower->isFullyDirty) continue;
        lower->RebuildFully();
        // The parent clears the flag after the call, because BatchFinal's override only starts a
        // routine and leaves the flag set.
        lower->isFullyDirty = false;
    }
}

void AbstractBatcher::RebuildDirty() {
    for (const auto& handle : allLowerLevel) {
        AbstractBatcher* lower = handle.Get();
        if (lower == nullptr || !lower->isDirty) continue;
        lower->RebuildDirty();
        lower->isDirty = false;
    }
}

void AbstractBatcher::Register(Batchable& mesh) {
    const FilterKey key = mesh.FilterKey();
    if (key == 0 || filterToLowerLevelBatch.contains(key)) return;
    isDirty = true;
    isFullyDirty = true;
    const engine::MeshFilter* filter = mesh.Filter();
    const size_t subMeshes = filter != nullptr && filter->SharedMesh() ? filter->SharedMesh()->SubMeshCount() : 0;
    for (size_t s = 0; s < subMeshes; ++s) {
        const auto index = static_cast<int32_t>(s);
        AbstractBatcher* lower = GetLowerLevelBatcher(mesh, index);
        if (lower == nullptr) {
            lower = CreateLowerLevel(mesh, index);
            // Without a lower batcher the remaining sub-meshes are not tried. If this happens on
            // the first one, no key is stored, so a later Register of the same filter tries again.
            if (lower == nullptr) break;
            allLowerLevel.emplace_back(lower);
        }
        auto& set = filterToLowerLevelBatch[key];
        // Two sub-meshes can lead to the same lower batcher, for instance by sharing a material; a
        // single entry keeps UnRegister from visiting it twice.
        if (std::find(set.begin(), set.end(), engine::Handle<AbstractBatcher>(lower)) == set.end()) {
            set.emplace_back(lower);
        }
        lower->Register(mesh);
        if (!CareAboutSubMeshes()) break;
    }
}

void AbstractBatcher::UnRegister(FilterKey filter) {
    isDirty = true;
    isFullyDirty = true;
    auto it = filterToLowerLevelBatch.find(filter);
    if (it == filterToLowerLevelBatch.end()) return;
    for (const auto& handle : it->second) {
        if (AbstractBatcher* lower = handle.Get()) lower->UnRegister(filter);
    }
    filterToLowerLevelBatch.erase(it);
}

void AbstractBatcher::SetVisible(bool visible, FilterKey filter) {
    auto it = filterToLowerLevelBatch.find(filter);
    if (it == filterToLowerLevelBatch.end()) return;
    isDirty = true;
    for (const auto& handle : it->second) {
        if (AbstractBatcher* lower = handle.Get()) lower->SetVisible(visible, filter);
    }
}

void AbstractBatcher::OnBatchDestroyed(AbstractBatcher* child) {
    const engine::Handle<AbstractBatcher> h(child);
    std::erase(allLowerLevel, h);
    for (auto& [key, set] : filterToLowerLevelBatch) std::erase(set, h);
}

}  // namespace tilehop
