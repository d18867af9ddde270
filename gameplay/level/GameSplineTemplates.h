#pragma once
// The spline templates shipped with the game: "Splines/<name>.json" under the resource root,
// each the JSON of a GameSplineData (see GameSplineData.h). Load builds a template object
// (outside every scene) carrying a platform::SplineComponent with the description's
// interpolation, refresh timing and control points and a GameSpline; callers instantiate it.
//
// Names come from level files, so they go through the resources' path check: an empty name or
// one that could leave the "Splines" folder is refused like a missing template (nullptr and a
// logged error). A loaded template is kept per name while its object lives (one world).
//
// A spline file saved by the level editor under that name (GameSplineFile) comes first: it
// is the edited form of the spline.
#include <string>
#include <string_view>

#include "gameplay/level/GameSpline.h"
#include "gameplay/level/GameSplineData.h"

namespace tilehop {

class GameSplineTemplates {
  public:
    static constexpr std::string_view kFolder = "Splines";

    // The template of that name, or nullptr (logged) when it is refused, missing or unreadable.
    static GameSpline* Load(const std::string& name);
    // Whether Load would find a file for that name (no error is logged).
    static bool Exists(const std::string& name);
    // Drops the kept template of that name, so that the next Load reads the files again.
    static void Forget(const std::string& name);
    // A template object named `name` built from the description, in the current world.
    static GameSpline* CreateTemplate(const std::string& name, const GameSplineData& data);
    // The resource path of a name ("Splines/<name>"), or "" when the name is refused.
    static std::string ResourcePath(const std::string& name);

    GameSplineTemplates() = delete;
};

}  // namespace tilehop
