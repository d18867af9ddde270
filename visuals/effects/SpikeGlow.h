#pragma once
// The glow billboard over a spike tile: it turns toward the game camera and fades out with
// the distance to it. The tile creates it from the spike-glow template and calls Initialize.
//
// After Initialize the glow starts hidden and checks the camera every updateInFrames frames,
// the glows staggered over the frames by their unique numbers. Without a game camera it stays
// hidden and keeps waiting.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/ISpikeGlow.h"

namespace tilehop {

class SpikeGlow : public ISpikeGlow {
    ENGINE_COMPONENT(SpikeGlow)

  public:
    int32_t updateInFrames = 6;
    // Squared distances: hidden from the first on, fading from the second.
    float glowMaxDistance = 100.0f;
    float glowFadeDistance = 95.0f;

    // Does nothing in the editor. Otherwise takes the first child as the rotator and the
    // first renderer of the object or its children, draws its unique number, takes the glow
    // distances of the quality preset when a quality manager exists and starts checking.
    void Initialize(bool isEditor) override;

    // Turns the rotator toward the camera position and applies the distance rule.
    void FaceAndFade(const engine::Vector3& cameraPosition);

    int32_t UniqueNumber() const { return uniqueNumber; }
    static int32_t UniqueNumberCounter() { return uniqueNumberCounter; }
    engine::Transform* Rotator() const { return rotator.Get(); }
    engine::MeshRenderer* GlowRenderer() const { return glowRenderer.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine UpdateRoutine();
    void SetVisibility(const engine::Vector3& cameraPosition);

    static inline int32_t uniqueNumberCounter = 0;
    int32_t uniqueNumber = 0;
    engine::Handle<engine::Transform> rotator;
    engine::Handle<engine::MeshRenderer> glowRenderer;
};

}  // namespace tilehop
