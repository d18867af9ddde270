#pragma once
// Instantiates a spline template and rebuilds the copy from a spline description.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/GameSplineData.h"

namespace tilehop {

class GamesSplineLoader : public engine::Component {
    ENGINE_COMPONENT(GamesSplineLoader)
  public:
    // A template setting the code does not read.
    std::string splineLayerName = "Default";
    // The spline template object to copy.
    engine::Handle<GameSpline> gameSplinePrefab;

    // A copy of the template, initialised with the description; nullptr (logged) without a
    // template.
    GameSpline* InstantiateGameSpline(const GameSplineData* data);

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("splineLayerName", splineLayerName);
        v.Field("gameSplinePrefab", gameSplinePrefab);
    }
};

}  // namespace tilehop
