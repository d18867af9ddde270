#pragma once
// A plain description of a spline (its control points, interpolation and refresh timing) from
// which a spline can be rebuilt. Spline template files hold this description as JSON:
//
//   {"interpolation": "CatmullRom", "updateMethod": "AfterFrame",
//    "controlPoints": [{"position": {"x": 0, "y": 0, "z": 0}, "localScale": {...},
//                       "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "handleIn": {...},
//                       "handleOut": {...}, "autoHandles": true}, ...]}
//
// Enumerations are written by name and read by name or number; a missing key keeps its
// default. FromJson records every problem in `errors` and gives none when the document
// cannot describe a spline.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gameplay/level/ControlPoint.h"
#include "gameplay/level/LevelEnvironmentData.h"
#include "platform/spline/SplineTypes.h"

namespace tilehop {

class GameSplineData {
  public:
    using Json = nlohmann::ordered_json;

    platform::SplineInterpolation interpolation = platform::SplineInterpolation::CatmullRom;
    platform::SplineUpdateMethod updateMethod = platform::SplineUpdateMethod::AfterFrame;
    std::vector<ControlPoint> controlPoints;

    GameSplineData() = default;
    GameSplineData(std::vector<ControlPoint> controlPoints_, platform::SplineInterpolation interpolation_,
                   platform::SplineUpdateMethod updateMethod_)
        : interpolation(interpolation_), updateMethod(updateMethod_), controlPoints(std::move(controlPoints_)) {}

    Json ToJson() const;
    static std::shared_ptr<GameSplineData> FromJson(const Json& document, std::vector<std::string>& errors);

    // The environment record as compact JSON text and back. A document that does not read
    // gives none with the reason logged.
    static std::string Serialize(const LevelEnvironmentData& serializedData);
    static std::optional<LevelEnvironmentData> Deserialize(std::string_view content);
};

}  // namespace tilehop
