// Feeds arbitrary bytes to the spline template reader: JSON to a spline description, the
// description written and read back to itself, then the template built from it and the
// positions, tangents and length that the level view reads. The same text also goes to the
// environment record's reader of GameSplineData.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSplineData.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "platform/spline/SplineComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    static const bool quiet = [] {
        // Quiet: the debug-mode set-up switches the log itself back on, so only the console is
        // turned off.
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)GameSplineData::Deserialize(text);

    const GameSplineData::Json json = GameSplineData::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    std::vector<std::string> errors;
    std::shared_ptr<GameSplineData> description = GameSplineData::FromJson(json, errors);
    if (!description) return 0;

    const GameSplineData::Json written = description->ToJson();
    std::vector<std::string> again;
    std::shared_ptr<GameSplineData> reread = GameSplineData::FromJson(written, again);
    if (!reread || !again.empty() || reread->ToJson() != written) std::abort();

    engine::World world;
    GameSpline* spline = GameSplineTemplates::CreateTemplate("fuzz", *description);
    if (spline == nullptr) std::abort();
    engine::GameObject* copy = world.Instantiate(*spline->gameObject());
    GameSpline* placed = copy != nullptr ? copy->GetComponent<GameSpline>() : nullptr;
    if (placed == nullptr || placed->TrackSpline() == nullptr) std::abort();
    placed->Initialize(nullptr);
    platform::Spline& curve = placed->TrackSpline()->GetSpline();
    curve.Recompute();
    const float length = curve.Length();
    for (float d : {0.0f, 0.5f, length * 0.5f, length, length + 3.0f, -2.0f}) {
        (void)curve.GetPointAtDistance(d);
        (void)curve.GetTangentAtDistance(d);
        (void)curve.GetOrientationAtDistance(d);
        (void)curve.GetPointAtDistanceExtended(d);
        (void)curve.SegmentAtDistance(d);
    }
    for (float r : {0.0f, 0.5f, 1.0f}) {
        (void)curve.GetPointAtRelative(r);
        (void)curve.GetTangentAtRelative(r);
    }
    for (int slot = 0; slot < curve.ControlPointCount(); ++slot) (void)curve.DistanceOfPoint(slot);
    curve.BakeOrientation();
    return 0;
}
