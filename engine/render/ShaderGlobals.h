#pragma once
// Global shader state: floats, vectors and colours by name or property id (both reach the
// same slot, see Shader.h), the enabled keywords and the global maximum LOD.
//
// Every set is also appended to a push log of (frame, property id, kind, value) that tests
// read to check which effect pushed last. Keyword changes log the keyword's name with
// value 1 or 0; the maximum LOD logs as kind MaximumLOD. The log keeps the most recent
// kMaxLogEntries entries (older ones are dropped in halves) so a long run stays bounded.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class ShaderGlobals {
  public:
    enum class Kind { Float, Vector, Color, Keyword, MaximumLOD };
    struct Push {
        int64_t frame;
        int id;  // property id, or for keywords the id of the keyword's name
        Kind kind;
        Vector4 value;
        const std::string& Name() const;
    };
    static constexpr size_t kMaxLogEntries = 1 << 16;

    static void SetFloat(std::string_view name, float v);
    static void SetFloat(int id, float v);
    static void SetVector(std::string_view name, const Vector4& v);
    static void SetVector(int id, const Vector4& v);
    static void SetColor(std::string_view name, const Color& c);
    static void SetColor(int id, const Color& c);
    // Unset values read as zero.
    static float GetFloat(std::string_view name);
    static float GetFloat(int id);
    static Vector4 GetVector(std::string_view name);
    static Vector4 GetVector(int id);
    static Color GetColor(std::string_view name);
    static Color GetColor(int id);
    static bool IsSet(int id);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    static const std::set<std::string, std::less<>>& Keywords();

    // Default 10000 (no limit in practice).
    static int MaximumLOD();
    static void SetMaximumLOD(int lod);

    static const std::vector<Push>& Log();
    static void ClearLog();
    // The most recent push of a property id (nullptr when none is in the log).
    static const Push* LastPush(int id);
    // Everything back to the start state (tests).
    static void Reset();
};

}  // namespace engine
