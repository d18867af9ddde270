/*
 * Draws a textured quad from a render callback, using the position that Update stored. A move made
 * after Update therefore shows a frame later. The material comes from Start, the mesh from the
 * first draw.
 */
#include "visuals/effects/GlowOnRenderObject.h"

#include <array>
#include <cstdint>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void GlowOnRenderObject::Start() {
    cam = engine::Camera::Main();
    glowMaterial = std::make_shared<engine::Material>(kShader);
}

void GlowOnRenderObject::Update() { glowMeshPos = transform()->Position(); }

void GlowOnRenderObject::OnRenderObject(engine::Camera& /*camera*/) {
    // Covers a callback that arrives before Start or while the component is inactive.
    if (!glowMaterial || !IsActiveAndEnabled()) return;
    engine::RenderWorld* frame = engine::RenderWorld::Current();
    if (frame == nullptr) return;
    if (!glowMesh) {
        glowMesh = std::make_shared<engine::Mesh>("ScriptedMesh");
        const std::array<engine::Vector3, 4> vertices{
            {{-200, -200, 0.01f}, {200, -200, 0.01f}, {200, 200, 0.01f}, {-200, 200, 0.01f}}};
        const std::array<engine::Vector2, 4> uvs{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        const std::array<uint32_t, 6> triangles{0, 1, 2, 0, 2, 3};
        glowMesh->SetVertices(vertices);
        glowMesh->SetUVs(0, std::span<const engine::Vector2>(uvs));
        glowMesh->SetTriangles(std::span<const uint32_t>(triangles));
    }
    // Set on every draw, so changes to the texture or colour show without remaking the material.
    glowMaterial->SetTexture("_MainTex", glowText.shared());
    glowMaterial->SetColor("_Color", glowColor);
    frame->DrawMeshNow(glowMesh, engine::Matrix4x4::Translate(glowMeshPos), glowMaterial, 0);
}

void GlowOnRenderObject::Reflect(engine::FieldVisitor& v) {
    v.Field("glowText", glowText);
    v.Field("glowColor", glowColor);
}

}  // namespace tilehop
