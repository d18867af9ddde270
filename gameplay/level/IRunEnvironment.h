#pragma once
// What the run needs of the environment around the track (the visuals' EnvironmentManager):
// an abstract component, so the game controller keeps it by a weak handle across restarts and
// the segment generator places each segment's items, without knowing the environment.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ThemeId.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class GameSpline;

class IRunEnvironment : public engine::Component {
  public:
    // The objects of the items placed for one segment.
    using ItemObjects = std::vector<engine::Handle<engine::GameObject>>;

    // The name of the environment file last initialised with (none after one without).
    virtual const std::optional<std::string>& LoadedEnvironmentName() const = 0;
    // Removes what an earlier initialisation placed and starts empty for that theme.
    virtual void Initialize(bool isEditor, ThemeId theme, int32_t minHeight,
                            std::optional<std::string> environmentName) = 0;
    // Reads the environment file of that name and creates its items (a missing file: empty).
    virtual void LoadEnvironment(const std::string& name, ThemeId themeId, int32_t minHeight) = 0;
    // For one segment of a generated track (a routine): creates the items of the file moved to
    // the segment's spline and hands their objects to onItems; nothing without a document.
    virtual engine::Routine LoadSegmentEnvironment(std::optional<std::string> environmentName,
                                                   const GameSpline* segmentSpline,
                                                   std::function<void(const ItemObjects&)> onItems) = 0;
    // Destroys the background, the ground and every item.
    virtual void RemoveAllEnvironmentItem() = 0;
    // Lays the ground under the spline.
    virtual void CreateGround(const GameSpline* spline) = 0;
    // Releases the ground laid under the spline: a piece that other splines also cover stays
    // (its count drops), the others are destroyed. For the segments an endless run has passed.
    virtual void ReleaseGround(const GameSpline* spline) = 0;
};

}  // namespace tilehop
