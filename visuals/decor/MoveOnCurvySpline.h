#pragma once
// Moves a row of objects along the first of its splines, object i starting gapObjects × i
// along (relative positions), each advancing by speed per second and, with turnOnSpline,
// turned about y along the curve. With waitForAll they go in waves: all are reset and shown,
// each is hidden when it reaches the end, and the next wave starts the frame after the last
// one (object 0) has; without it each object starts again at once from its own place. Nothing
// moves while the spline is missing or uninitialised.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

class MoveOnCurvySpline : public engine::Component {
    ENGINE_COMPONENT(MoveOnCurvySpline)

  public:
    std::vector<engine::Handle<engine::GameObject>> objectsToMove;
    std::vector<engine::Handle<platform::SplineComponent>> splines;
    float gapObjects = 0.01f;
    bool turnOnSpline = true;
    float speed = 3.0f;
    bool waitForAll = true;
    std::vector<engine::Handle<engine::GameObject>> objOut;
    std::vector<float> posOnSpline;
    bool objectsActivated = false;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void Place(engine::GameObject* object, const platform::Spline& curve, float relative) const;
};

}  // namespace tilehop
