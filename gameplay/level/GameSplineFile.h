#pragma once
// Spline files: an edited spline's description (GameSplineData's JSON: interpolation, refresh
// timing, and every control point with position, rotation, scale, handles and handle mode),
// kept in the level-file store next to the level files, as "GameSplineSaveFiles/<name>.bytes"
// of the resources directory. The game's spline loading (GameSplineTemplates::Load) looks here
// first, so a spline saved in the editor is what a level naming it is built on.
//
// The reader takes outside files: the text is refused above kMaxTextBytes, nesting deeper than
// kMaxDepth, numbers that are not finite floats and more than kMaxControlPoints points; each
// refusal is logged and gives none (the caller keeps its default).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/level/GameSplineData.h"

namespace tilehop {

class GameSplineFile {
  public:
    static constexpr size_t kMaxTextBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 8;
    static constexpr size_t kMaxControlPoints = 100000;

    // The description as the file's text (compact JSON).
    static std::string Write(const GameSplineData& data);
    // The description in a file's text; none (with the reason in `error`) when it does not read.
    static std::shared_ptr<GameSplineData> Read(std::string_view text, std::string& error);

    // Writes the file of that name (replacing one there). False (logged) for a name the store
    // refuses or a failed write.
    static bool Save(const std::string& name, const GameSplineData& data);
    // The description in the file of that name; none (logged) when missing or unreadable.
    static std::shared_ptr<GameSplineData> Load(const std::string& name);
    // Whether the store holds a spline file of that name (nothing is logged).
    static bool Exists(const std::string& name);

    GameSplineFile() = delete;
};

}  // namespace tilehop
