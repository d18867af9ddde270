#pragma once
// The spline package's mover: places its object on `spline` at `relativePosition` (0 the
// start, 1 the end) and, while playing, advances it by `speed` world units per second of game
// time, stopping at the end (relative position 1, still "playing" until Stop). With
// `orientToPath` the object looks along the curve's tangent. Nothing moves while the spline is
// missing, uninitialised or of length 0.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/SplineComponent.h"

namespace platform {

class SplineController : public engine::Component {
    ENGINE_COMPONENT(SplineController)
  public:
    engine::Handle<SplineComponent> spline;
    float speed = 1.0f;
    float relativePosition = 0.0f;
    bool orientToPath = true;
    bool playOnStart = false;

    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    // Moves the object to the current relative position now.
    void Place();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    bool playing_ = false;
};

}  // namespace platform
