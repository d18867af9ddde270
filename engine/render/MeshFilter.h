#pragma once
// Holds the mesh a renderer on the same object draws.
//   SharedMesh()  the mesh as assigned (shared with other filters and the template);
//   mesh()        this filter's own copy, made on first access from the shared mesh (an empty
//                 mesh when there is none) and kept as the shared mesh from then on, so edits
//                 never reach other objects.
// Template field: "mesh": {"asset": "Builtin/Cube"}.
#include <memory>

#include "engine/render/AssetRef.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
  public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_.shared(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownsMesh_ = false;
    }
    Mesh* mesh();
    // Assigns a mesh that this filter then treats as its own (no further copy).
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        ownsMesh_ = static_cast<bool>(mesh_);
    }
    bool OwnsMesh() const { return ownsMesh_; }

    void Reflect(FieldVisitor& v) override { v.Field("mesh", mesh_); }

  private:
    AssetRef<Mesh> mesh_;
    bool ownsMesh_ = false;
};

}  // namespace engine
