#pragma once
// A batching exercise: each instance takes the next number of a class-wide counter and, that
// number × 0.2 seconds after it was created, gives its renderer `otherMat` and tells its
// Batchable, so a scene of many of them changes materials one after another.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

class MaterialChangeTest : public engine::Component {
    ENGINE_COMPONENT(MaterialChangeTest)

  public:
    static constexpr float kStepSeconds = 0.2f;
    static inline int32_t ID = 0;

    int32_t id = 0;
    engine::AssetRef<engine::Material> otherMat;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    engine::Routine Change();

    engine::Handle<Batchable> b;
    engine::Handle<engine::MeshRenderer> renderer;
};

}  // namespace tilehop
