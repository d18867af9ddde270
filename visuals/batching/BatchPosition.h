#pragma once
// The root of a batching tree: one per batching tag in the current scene, named
// "Batch [<tag>]". It splits meshes into the cells of a grid turned by `angle` degrees about
// the world up axis: a cell is `width` wide along the turned x axis and `height` high along
// the world y axis (nearest integer, halves to even). Each cell gets a BatchMaterial child
// named "Level 1 - (x, y)". Every frame it hands the pending full rebuilds, then the pending
// triangle rebuilds, down the tree.
//
// A tree is an object of the scene that was active when it was made and ends with it.
#include <map>
#include <string>
#include <utility>

#include "engine/math/Vector2.h"
#include "visuals/batching/AbstractBatcher.h"

namespace tilehop {

class BatchPosition : public AbstractBatcher {
    ENGINE_COMPONENT(BatchPosition)

  public:
    std::string tag;
    float angle = 30.0f;
    float width = 40.0f;
    float height = 20.0f;

    // The tree of a tag: the known one, else one found in the loaded scenes, else a new one
    // configured from "BatchConfig".
    static BatchPosition* InstanceWithTag(const std::string& tag);
    // The tree of a tag when one exists; never makes one.
    static BatchPosition* FindWithTag(const std::string& tag);
    static BatchPosition* Instance() { return InstanceWithTag(""); }

    // The grid cell of a renderer's world position.
    engine::Vector2 GetGridPos(const engine::MeshRenderer& renderer) const;
    engine::Vector2 GetGridPos(const engine::Vector3& worldPosition) const;

    AbstractBatcher* CreateLowerLevel(Batchable& mesh, int32_t subMeshIndex) override;
    AbstractBatcher* GetLowerLevelBatcher(Batchable& mesh, int32_t subMeshIndex) override;
    bool CareAboutSubMeshes() const override { return false; }
    bool shouldDestruct() const override { return false; }
    void OnBatchDestroyed(AbstractBatcher* child) override;

  protected:
    void Update() override;

  private:
    std::map<std::pair<float, float>, engine::Handle<AbstractBatcher>> breakerConditionToBatch;
};

}  // namespace tilehop
