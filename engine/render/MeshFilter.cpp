/*
 * Copies the shared mesh when a caller first asks to edit it, then keeps returning that copy.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh* MeshFilter::mesh() {
    if (!ownsMesh_) {
        auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        if (mesh_) copy->SetName(mesh_->Name() + " Instance");
        mesh_ = std::move(copy);
        ownsMesh_ = true;
    }
    return mesh_.get();
}

}  // namespace engine
