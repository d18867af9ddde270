/*
 * Spreads the meshes of one material in one grid cell over chunks by vertex count. The base
 * registration picks or makes a chunk through the two hooks, and Register then enters the mesh as
 * a member with its matching sub-meshes. That order matters, because a chunk's count comes from
 * its member entries.
 */
#include "visuals/batching/BatchLimit.h"

#include <string>

#include "visuals/batching/BatchFinal.h"
#include "visuals/batching/BatchMaterial.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

int32_t BatchLimit::ID = 0;

BatchFinal* BatchLimit::LastChunk() const {
    for (auto it = allLowerLevel.rbegin(); it != allLowerLevel.rend(); ++it) {
        if (auto* chunk = dynamic_cast<BatchFinal*>(it->Get())) return chunk;
    }
    return nullptr;
}

AbstractBatcher* BatchLimit::CreateLowerLevel(Batchable& /*mesh*/, int32_t /*subMeshIndex*/) {
    const int32_t number = ID++;
    auto* chunk = MakeChild<BatchFinal>("Level 3 - " + std::to_string(number));
    chunk->data.gridIndex = data.gridIndex;
    chunk->data.material = data.material;
    chunk->SetMaterial(data.material);
    return chunk;
}

AbstractBatcher* BatchLimit::GetLowerLevelBatcher(Batchable& /*mesh*/, int32_t /*subMeshIndex*/) {
    BatchFinal* last = LastChunk();
    // The count does not yet include the mesh being added. A chunk at 29,990 still takes a mesh of
    // 500 and reaches 30,490; the next mesh gets null here and so a new chunk.
    if (last == nullptr || last->CalculateVertexCount() > kMaxVertices) return nullptr;
    return last;
}

void BatchLimit::Register(Batchable& mesh) {
    const FilterKey key = mesh.FilterKey();
    const bool known = IsRegistered(key);
    AbstractBatcher::Register(mesh);
    // BatchMaterial calls once per sub-mesh, so a mesh can arrive repeatedly; the first call has
    // already collected its sub-meshes.
    if (known) return;
    auto it = filterToLowerLevelBatch.find(key);
    if (it == filterToLowerLevelBatch.end() || it->second.empty()) return;
    auto* chunk = dynamic_cast<BatchFinal*>(it->second.back().Get());
    const engine::MeshRenderer* renderer = mesh.Renderer();
    const engine::MeshFilter* filter = mesh.Filter();
    if (chunk == nullptr || renderer == nullptr || filter == nullptr || !filter->SharedMesh()) return;
    FilterWithSubMeshIndecies& member = chunk->MemberOf(mesh);
    member.subMeshIndecies.clear();
    const size_t subMeshes = filter->SharedMesh()->SubMeshCount();
    for (size_t s = 0; s < subMeshes; ++s) {
        // Materials match by object, not by content. For slots A, B, A the chunk of A lists
        // sub-meshes 0 and 2.
        if (BatchMaterial::MaterialOf(*renderer, static_cast<int32_t>(s)) == data.material) {
            member.subMeshIndecies.push_back(static_cast<int32_t>(s));
        }
    }
}

}  // namespace tilehop
