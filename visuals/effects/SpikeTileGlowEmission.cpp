/*
 * Pulses two materials by scaling the emission read in Start; Update multiplies that saved value,
 * never the current one, so the pulse does not decay.
 */
#include "visuals/effects/SpikeTileGlowEmission.h"

#include <cmath>

#include "engine/time/Time.h"

namespace tilehop {

float SpikeTileGlowEmission::TriangleWave(float x) {
    // The absolute value mirrors negative x, and the remainder repeats the wave every 2: 1.5 gives
    // 0.5, and 2.25 gives 0.25.
    const float m = std::fmod(std::fabs(x), 2.0f);
    return m <= 1.0f ? m : 2.0f - m;
}

void SpikeTileGlowEmission::Start() {
    if (engine::MeshRenderer* g = glow.Get()) origGlowIntensity = g->material()->GetFloat(kEmission);
    if (engine::MeshRenderer* s = spike.Get()) origMeshIntensity = s->material()->GetFloat(kEmission);
}

void SpikeTileGlowEmission::Update() {
    const float p = TriangleWave(engine::Time::GameTime() * speed);
    if (engine::MeshRenderer* g = glow.Get(); g && origGlowIntensity != 0.0f)
        g->material()->SetFloat(kEmission, p * origGlowIntensity);
    if (engine::MeshRenderer* s = spike.Get(); s && origMeshIntensity != 0.0f)
        s->material()->SetFloat(kEmission, p * origMeshIntensity);
}

void SpikeTileGlowEmission::Reflect(engine::FieldVisitor& v) {
    v.Field("spike", spike);
    v.Field("glow", glow);
    v.Field("speed", speed);
}

}  // namespace tilehop
