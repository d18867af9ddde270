#pragma once
// The environment file of a level: the decoration items placed around the track and the names of
// the editor's main-clone and assistant splines. Stored as JSON with fixed key order (the theme
// by name, floats by their shortest text with ".0" for whole numbers), re-indented by
// Varel::JsonHelper::FormatJson.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/ThemeId.h"
#include "core/util/JsonReadContext.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace tilehop {

// One decoration item.
struct EnvironmentItemData {
    // Resource path of the item's template; also its identity.
    std::optional<std::string> environmentType;
    // x and z in world space; y above the level's ground.
    engine::Vector3 position;
    engine::Vector3 localScale;
    // localScale.x over the template's own x scale.
    float scaleMultiplier = 0.0f;
    engine::Quaternion rotation;

    EnvironmentItemData() = default;
    EnvironmentItemData(std::string environmentType_, const engine::Vector3& position_,
                        const engine::Vector3& localScale_, float scaleMultiplier_, const engine::Quaternion& rotation_)
        : environmentType(std::move(environmentType_)),
          position(position_),
          localScale(localScale_),
          scaleMultiplier(scaleMultiplier_),
          rotation(rotation_) {}
    bool operator==(const EnvironmentItemData&) const = default;
};

class LevelEnvironmentData {
  public:
    using Json = nlohmann::ordered_json;
    using NameList = std::vector<std::optional<std::string>>;

    // The editor's theme when the document was made; written and read back, used by nothing.
    ThemeId themeId = ThemeId::Laboratory;
    // Items in creation order; none in a document read without a list (treated as no items).
    std::optional<std::vector<EnvironmentItemData>> environmentItemDataList;
    // Names of the editor's splines, one per spline; an entry of a deleted spline holds none.
    // The names are kept as text: whoever turns them into paths checks them.
    std::optional<NameList> mainSplineClones;
    std::optional<NameList> assistantSplines;

    // The empty document (every field without a value).
    LevelEnvironmentData() = default;
    // The theme and an empty item list; both spline lists absent.
    explicit LevelEnvironmentData(ThemeId themeId_)
        : themeId(themeId_), environmentItemDataList(std::vector<EnvironmentItemData>{}) {}

    // The indented JSON text as stored.
    static std::string Serialize(const LevelEnvironmentData& document);
    // The compact JSON text.
    static std::string SerializeCompact(const LevelEnvironmentData& document);
    // Largest text read and deepest nesting of objects and arrays; a real document nests four
    // deep and holds a few hundred bytes per item.
    static constexpr size_t kMaxTextBytes = 16 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;

    // The document of a JSON text (any whitespace); none, logged, for an empty text, a text
    // longer than kMaxTextBytes or nested deeper than kMaxDepth, a text that does not parse, a
    // root that is no object, or (in debug mode) any value that does not convert. A number that
    // is not finite as a 32-bit float leaves its field at the default (logged); an unknown
    // theme reads as the first theme, Laboratory (logged).
    static std::optional<LevelEnvironmentData> Deserialize(std::string_view text);

    static Json ToJson(const LevelEnvironmentData& document);
    // Conversion problems go to ctx; none only when the value is no object.
    static std::optional<LevelEnvironmentData> FromJson(const Json& document, JsonReadContext& ctx);

    bool operator==(const LevelEnvironmentData&) const = default;
};

}  // namespace tilehop
