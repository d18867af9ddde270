#pragma once
// Shows a child object only while the run's ball is near: within `dist` world units
// (inclusive) `obj` is shown, farther away it is hidden. The object is hidden when the
// component is created and stays as it is until the ball is known; the ball is looked up
// through the current run host once per frame. When the ball goes (a restart in place makes
// a new one), the component waits for the next ball the same way.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
class Transform;
}

namespace tilehop {

class CheckBallDistance : public engine::Component {
    ENGINE_COMPONENT(CheckBallDistance)

  public:
    int32_t updateInFrames = 6;  // kept with the settings; not read
    float dist = 30.0f;
    engine::Handle<engine::GameObject> obj;

    // Hides obj and starts waiting for the ball (called when the component is created).
    void SetObj();

    bool WaitingForBall() const { return waitingForBall; }
    engine::Transform* KnownBall() const { return ball.Get(); }

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("updateInFrames", updateInFrames);
        v.Field("dist", dist);
        v.Field("obj", obj);
    }

  protected:
    void Awake() override { SetObj(); }
    void Update() override;

  private:
    bool LookForBall();

    engine::Handle<engine::Transform> ball;
    bool waitingForBall = false;
};

}  // namespace tilehop
