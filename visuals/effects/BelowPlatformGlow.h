#pragma once
// The glow quad under a platform. The tile gives its renderer the theme's material, places it
// under the tile and switches it off when the tile is beautified away; the glow itself only
// takes its renderer, its unique number and the quality preset's glow distances when it is
// created.
//
// It carries the spike glow's checking routine (StartChecking), whose check applies only the
// distance rule, with materialColor and alpha 1 - t as the material's colour; its turn toward
// the camera computes the angles and applies none. Nothing in the game starts the routine, so
// the glow stays as its tile set it up.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/IBelowPlatformGlow.h"

namespace tilehop {

class BelowPlatformGlow : public IBelowPlatformGlow {
    ENGINE_COMPONENT(BelowPlatformGlow)

  public:
    int32_t updateInFrames = 6;
    // Squared distances: hidden from the first on, fading from the second.
    float glowMaxDistance = 100.0f;
    float glowFadeDistance = 95.0f;
    engine::Color materialColor{1.0f, 1.0f, 1.0f, 1.0f};

    // The first renderer of the object or its children (null when it has none).
    engine::MeshRenderer* GlowRenderer() const override { return glowRenderer.Get(); }
    int32_t UniqueNumber() const { return uniqueNumber; }
    static int32_t UniqueNumberCounter() { return uniqueNumberCounter; }

    // Starts the checking routine (hidden first, staggered by the unique number).
    void StartChecking();
    // The distance rule against that camera position.
    void SetVisibility(const engine::Vector3& cameraPosition);
    // The Euler angles that would face the camera (roll 0); applied to nothing.
    engine::Vector3 FacingAngles(const engine::Vector3& cameraPosition) const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    engine::Routine UpdateRoutine();

    static inline int32_t uniqueNumberCounter = 0;
    int32_t uniqueNumber = 0;
    engine::Handle<engine::MeshRenderer> glowRenderer;
};

}  // namespace tilehop
