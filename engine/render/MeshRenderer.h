#pragma once
// Draws the mesh of the MeshFilter on the same object, sub-mesh i with material slot i.
// Slots may be empty (that sub-mesh is not drawn).
//   SharedMaterial(s)  the materials as assigned, shared with other renderers;
//   material()         slot 0 as this renderer's own instance: on first access a copy of the
//                      shared material (a "Default" material when the slot is empty) named
//                      "<name> (Instance)" replaces the slot; later calls return the same one.
//   materials()        the same for every slot.
// Assigning a shared material to a slot ends that slot's instance.
// `enabled` is the component's flag; only active and enabled renderers are drawn.
// Template field: "materials": [{"asset": "Materials/Coin"}, ...].
#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

template <class T>
class ActiveList;

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
  public:
    const std::shared_ptr<Material>& SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    size_t MaterialCount() const { return materials_.size(); }
    const std::shared_ptr<Material>& SharedMaterialAt(size_t slot) const;
    std::vector<std::shared_ptr<Material>> SharedMaterials() const;
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    Material* material();
    Material* MaterialAt(size_t slot);  // the instance of a slot (made on first access)
    std::vector<Material*> materials();
    // Assigns a material this renderer then treats as its own instance.
    void SetMaterial(std::shared_ptr<Material> material);
    bool IsInstance(size_t slot) const { return slot < instanced_.size() && instanced_[slot]; }

    Matrix4x4 LocalToWorldMatrix() const;
    // The filter's mesh bounds in world space (empty without a mesh).
    Bounds WorldBounds() const;

    void Reflect(FieldVisitor& v) override { v.Field("materials", materials_); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ActiveList<MeshRenderer>;
    std::vector<AssetRef<Material>> materials_;
    std::vector<bool> instanced_;
    int activeListIndex_ = -1;
};

}  // namespace engine
