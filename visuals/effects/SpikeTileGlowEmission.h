#pragma once
// The pulsing emission of a spike tile: every frame the "_Emmision" of the spike's and the
// glow's own materials is the value read on start times a triangle wave of the engine time ×
// speed (rising from 0 to 1 over one unit, falling over the next). A renderer that is missing
// or whose value on start was 0 is left alone.
#include "engine/core/Handle.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class SpikeTileGlowEmission : public engine::Component {
    ENGINE_COMPONENT(SpikeTileGlowEmission)

  public:
    static constexpr const char* kEmission = "_Emmision";

    engine::Handle<engine::MeshRenderer> spike;
    engine::Handle<engine::MeshRenderer> glow;
    float speed = 2.0f;
    float origGlowIntensity = 0.0f;
    float origMeshIntensity = 0.0f;

    // x folded into [0, 1]: rising on [0, 1), falling on [1, 2), and so on.
    static float TriangleWave(float x);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace tilehop
