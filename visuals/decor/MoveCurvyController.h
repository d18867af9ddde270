#pragma once
// Runs a set of movers (spline controllers, each on an object whose first child is what is
// seen) on a set of splines, one mover per spline at a time.
//
// When it starts it draws its delay, hides every mover and waits until each spline is
// initialised. Then every frame: a running mover that reached the end (relative position 1)
// stops, is hidden, frees its spline, and a new delay is drawn; while the delay runs it counts
// down, and once it has run out a start is launched in every frame in which a spline is free,
// so free splines fill one per frame. A start (one at a time) shows a free mover on a free
// spline at a speed drawn from randomSpeed (also handed to the float "speed" of an animator on
// the mover or below), from relative position 0.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/SplineComponent.h"
#include "platform/spline/SplineController.h"

namespace tilehop {

class MoveCurvyController : public engine::Component {
    ENGINE_COMPONENT(MoveCurvyController)

  public:
    std::vector<engine::Handle<platform::SplineController>> curvyControllers;
    std::vector<engine::Handle<platform::SplineController>> enabledCurvyControllers;
    engine::Vector2 randomStart{1.0f, 2.0f};
    float _randomStart = 0.0f;
    engine::Vector2 randomSpeed{1.0f, 2.0f};
    float _randomSpeed = 0.0f;
    std::vector<engine::Handle<platform::SplineComponent>> splines;
    std::vector<engine::Handle<platform::SplineComponent>> usedSplines;
    bool splineInitalized = false;
    bool isInitaliazeing = false;
    engine::Handle<platform::SplineController> sC;
    engine::Handle<platform::SplineComponent> cS;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine WaitForSplines();
    engine::Routine StartMover();
    static void Show(platform::SplineController* controller, bool visible);
    bool IsUsed(const platform::SplineComponent* spline) const;
    bool IsRunning(const platform::SplineController* controller) const;
};

}  // namespace tilehop
