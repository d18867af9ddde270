#pragma once
// A glow quad drawn at the object's position after each camera has drawn the scene: the
// quad "ScriptedMesh" (±200 in x and y at z 0.01, built on the first draw and reused) with
// "_MainTex" = glowText, "_Color" = glowColor and the first pass of a material on
// "Tarsk/Additive_2_NoBend" made when the component starts, at the position remembered in the
// last frame update, unrotated. Nothing is drawn before it has started.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class GlowOnRenderObject : public engine::Component, public engine::IRenderObjectReceiver {
    ENGINE_COMPONENT(GlowOnRenderObject)

  public:
    static constexpr const char* kShader = "Tarsk/Additive_2_NoBend";

    engine::AssetRef<engine::Texture> glowText;
    engine::Color glowColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Vector3 glowMeshPos{};
    engine::Handle<engine::Camera> cam;

    const engine::Mesh* GlowMesh() const { return glowMesh.get(); }
    const engine::Material* GlowMaterial() const { return glowMaterial.get(); }

    void OnRenderObject(engine::Camera& camera) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    std::shared_ptr<engine::Mesh> glowMesh;
    std::shared_ptr<engine::Material> glowMaterial;
};

}  // namespace tilehop
