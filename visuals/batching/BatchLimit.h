#pragma once
// Third level of a batching tree: one material of one grid cell, split into chunks. A chunk
// takes members while it holds at most kMaxVertices vertices; the member that crosses the
// mark goes whole into it and the next opens a new chunk, a BatchFinal child named
// "Level 3 - <n>" (n counts every chunk made in the process).
#include <cstdint>

#include "visuals/batching/AbstractBatcher.h"

namespace tilehop {

class BatchFinal;

class BatchLimit : public AbstractBatcher {
    ENGINE_COMPONENT(BatchLimit)

  public:
    static constexpr int32_t kMaxVertices = 29999;
    // Running number of chunks made, shared by every tree.
    static int32_t ID;

    AbstractBatcher* CreateLowerLevel(Batchable& mesh, int32_t subMeshIndex) override;
    AbstractBatcher* GetLowerLevelBatcher(Batchable& mesh, int32_t subMeshIndex) override;
    bool CareAboutSubMeshes() const override { return false; }
    // The base registration, then the member's list of sub-meshes drawn with this material.
    void Register(Batchable& mesh) override;

  private:
    BatchFinal* LastChunk() const;
};

}  // namespace tilehop
