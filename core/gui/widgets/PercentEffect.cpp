/*
 * Moves an image's texture along a circle by recomputing the offset from game time each
 * LateUpdate, so no error builds up between frames.
 */
#include "core/gui/widgets/PercentEffect.h"

#include <cmath>

#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

void PercentEffect::Reflect(engine::FieldVisitor& v) {
    v.Field("effectMaterial", effectMaterial);
    v.Field("origin", origin);
    v.Field("radius", radius);
    v.Field("circle", circle);
    v.Field("speed", speed);
}

void PercentEffect::LateUpdate() {
    if (!image) image = gameObject()->GetComponent<engine::Image>();
    // The copy is made once, when effectMaterial is first available; writing to the asset itself
    // would change it for its other users.
    if (!material && effectMaterial) material = std::make_shared<engine::Material>(*effectMaterial);
    const float t = engine::Time::GameTime();
    // With origin (0, 0), circle 0.5 and speed 2, t = 0 gives (0.5, 0).
    offset = engine::Vector2(origin.x + std::cos(t * speed) * circle, origin.y + std::sin(t * speed) * circle);
    engine::Image* img = image.Get();
    if (!img || !material) return;
    if (img->material.get() != material.get()) img->material = material;
    static const int mainTex = engine::Shader::PropertyToID("_MainTex");
    static const int radiusId = engine::Shader::PropertyToID("_Radius");
    material->SetTextureOffset(mainTex, offset);
    material->SetFloat(radiusId, radius);
}

}  // namespace tilehop
