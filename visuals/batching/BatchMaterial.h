#pragma once
// Second level of a batching tree: one grid cell, split by material. Every sub-mesh of a
// mesh is registered on its own, so a mesh with two materials reaches two BatchLimits; the
// material of sub-mesh s is the renderer's slot min(s, slots - 1). Each material gets a
// BatchLimit child named "Level 2 - <material name>".
#include <map>

#include "visuals/batching/AbstractBatcher.h"

namespace tilehop {

class BatchMaterial : public AbstractBatcher {
    ENGINE_COMPONENT(BatchMaterial)

  public:
    // The material sub-mesh s of a renderer is drawn with (null without slots).
    static const std::shared_ptr<engine::Material>& MaterialOf(const engine::MeshRenderer& renderer,
                                                               int32_t subMeshIndex);

    AbstractBatcher* CreateLowerLevel(Batchable& mesh, int32_t subMeshIndex) override;
    AbstractBatcher* GetLowerLevelBatcher(Batchable& mesh, int32_t subMeshIndex) override;
    bool CareAboutSubMeshes() const override { return true; }
    void OnBatchDestroyed(AbstractBatcher* child) override;

  private:
    std::map<const engine::Material*, engine::Handle<AbstractBatcher>> breakerConditionToBatch;
};

}  // namespace tilehop
