#pragma once
// The burst of a platform's lock: once the world map is shown and a delay has passed, every
// piece (the children of the lock's first child) flies off in a random direction for
// flightTime seconds and is then hidden.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/random/SeededRandom.h"

namespace tilehop {

class LockDestruct : public engine::Component {
    ENGINE_COMPONENT(LockDestruct)
  public:
    engine::Vector2 randomPower{1.0f, 3.0f};  // minimum, maximum
    engine::Vector2 randomHeight{0.0f, 1.0f};
    float flightTime = 3.0f;
    std::vector<engine::Handle<engine::Transform>> Tr;

    void Destruct(float delay);
    bool Bursting() const { return static_cast<bool>(burst); }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;

  private:
    engine::Routine IDestruct(float delay);
    engine::Routine Blow(engine::Handle<engine::Transform> piece);
    void CollectPieces();

    engine::RoutineHandle burst;
    std::unique_ptr<platform::SeededRandom> random;
    bool collected = false;
};

}  // namespace tilehop
