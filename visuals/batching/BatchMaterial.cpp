/*
 * Sends each sub-mesh of a mesh to the child batcher for its material. MaterialOf settles the
 * material, and both hooks use it, so a child stored by CreateLowerLevel is found again by
 * GetLowerLevelBatcher. Children are keyed by the address of the material object, so two equal but
 * separate materials get separate children.
 */
#include "visuals/batching/BatchMaterial.h"

#include <algorithm>

#include "visuals/batching/BatchLimit.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

const std::shared_ptr<engine::Material>& BatchMaterial::MaterialOf(const engine::MeshRenderer& renderer,
                                                                   int32_t subMeshIndex) {
    // The function returns a reference, so the null result needs an object that outlives the call.
    static const std::shared_ptr<engine::Material> none;
    const size_t slots = renderer.MaterialCount();
    if (slots == 0) return none;
    // With 2 slots, sub-mesh 5 uses slot 1, and a negative index uses slot 0.
    return renderer.SharedMaterialAt(std::min(static_cast<size_t>(std::max(subMeshIndex, 0)), slots - 1));
}

AbstractBatcher* BatchMaterial::CreateLowerLevel(Batchable& mesh, int32_t subMeshIndex) {
    const engine::MeshRenderer* renderer = mesh.Renderer();
    if (renderer == nullptr) return nullptr;
    const std::shared_ptr<engine::Material>& material = MaterialOf(*renderer, subMeshIndex);
    if (!material) return nullptr;
    auto* lower = MakeChild<BatchLimit>("Level 2 - " + material->Name());
    lower->data.gridIndex = data.gridIndex;
    // This shared pointer keeps the material alive with the child, so its address stays valid as
    // the map key.
    lower->data.material = material;
    breakerConditionToBatch[material.get()] = lower;
    return lower;
}

AbstractBatcher* BatchMaterial::GetLowerLevelBatcher(Batchable& mesh, int32_t subMeshIndex) {
    const engine::MeshRenderer* renderer = mesh.Renderer();
    if (renderer == nullptr) return nullptr;
    auto it = breakerConditionToBatch.find(MaterialOf(*renderer, subMeshIndex).get());
    return it != breakerConditionToBatch.end() ? it->second.Get() : nullptr;
}

void BatchMaterial::OnBatchDestroyed(AbstractBatcher* child) {
    AbstractBatcher::OnBatchDestroyed(child);
    std::erase_if(breakerConditionToBatch, [child](const auto& entry) { return entry.second.Get() == child; });
}

}  // namespace tilehop
