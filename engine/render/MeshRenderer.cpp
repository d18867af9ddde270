/*
 * Manages a renderer's material slots, computes its world bounds and keeps it listed while
 * enabled. Each slot holds either a shared material or this renderer's own copy, and instanced_
 * records which. Asking for an editable material makes the copy once; assigning a shared one
 * clears the flag, so the next request copies again. instanced_ may be shorter than materials_,
 * and a missing entry means shared.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/render/ActiveList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Gives the reference-returning getters something to refer to when a slot does not exist.
const std::shared_ptr<Material> kNoMaterial;
}

const std::shared_ptr<Material>& MeshRenderer::SharedMaterial() const { return SharedMaterialAt(0); }

const std::shared_ptr<Material>& MeshRenderer::SharedMaterialAt(size_t slot) const {
    return slot < materials_.size() ? materials_[slot].shared() : kNoMaterial;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(material);
    if (!instanced_.empty()) instanced_[0] = false;
}

std::vector<std::shared_ptr<Material>> MeshRenderer::SharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(materials_.size());
    for (const auto& m : materials_) out.push_back(m.shared());
    return out;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.clear();
    for (auto& m : materials) materials_.emplace_back(std::move(m));
    instanced_.assign(materials_.size(), false);
}

// Grows both arrays as needed, so asking for slot 2 of an empty renderer makes three slots, of
// which only slot 2 gets a material.
Material* MeshRenderer::MaterialAt(size_t slot) {
    if (slot >= materials_.size()) materials_.resize(slot + 1);
    // Reflect hands out materials_ alone, so the flags can lag behind and are brought level before
    // indexing.
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    if (!instanced_[slot]) {
        const auto& shared = materials_[slot].shared();
        auto copy = shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>("Default");
        copy->SetName((shared ? shared->Name() : std::string("Default")) + " (Instance)");
        // Replaces what shared refers to, so the copy and its name must be finished first.
        materials_[slot] = std::move(copy);
        instanced_[slot] = true;
    }
    return materials_[slot].get();
}

Material* MeshRenderer::material() { return MaterialAt(0); }

// Every existing slot becomes an instance, empty ones included, which then hold a "Default"
// material. Use SharedMaterials to look without copying.
std::vector<Material*> MeshRenderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < materials_.size(); ++i) out.push_back(MaterialAt(i));
    return out;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.resize(1);
    if (instanced_.size() < materials_.size()) instanced_.resize(materials_.size(), false);
    materials_[0] = std::move(material);
    // Reads the slot because the parameter has been moved from. A null material leaves the flag
    // false, so the next material() call makes a default instance.
    instanced_[0] = static_cast<bool>(materials_[0]);
}

// The engine:: prefix is needed: inside the class the member's name hides the free function.
Matrix4x4 MeshRenderer::LocalToWorldMatrix() const { return engine::LocalToWorldMatrix(*transform()); }

// Moves all eight corners of the local box and boxes the results, since under rotation the two
// extreme corners alone would not bound it. The outcome can be larger than a box fitted to the
// moved vertices.
Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* filter = gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return {};
    const Bounds& b = filter->SharedMesh()->GetBounds();
    const Matrix4x4 m = LocalToWorldMatrix();
    Vector3 lo{}, hi{};
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: 5 is binary 101, giving +x, -y, +z.
        Vector3 corner{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                       b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                       b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
        Vector3 w = m.MultiplyPoint3x4(corner);
        if (i == 0) {
            lo = hi = w;
        } else {
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

void MeshRenderer::OnEnable() { ActiveList<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { ActiveList<MeshRenderer>::Remove(this); }
// The list is given a raw pointer, so a destroyed renderer must not stay in it.
void MeshRenderer::OnDestroy() { ActiveList<MeshRenderer>::Remove(this); }

}  // namespace engine
