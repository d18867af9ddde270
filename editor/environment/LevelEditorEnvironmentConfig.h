#pragma once
// The environment generator's settings per theme (scene data of the editor scene, one
// instance): for each theme the default gap range between items and its decoration rows, each
// row an assistant spline at a sideways distance from the layer's spline clone with the
// weighted templates placed along it. Two switches mirror every sideways offset and turn the
// items' sideways offset on or off; the error material tints an item that overlaps another.
//
// The theme map is built from themeDataList when the component wakes: a theme listed twice is
// logged as an error and its first entry is kept.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ThemeId.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class LevelEditorEnvironmentConfig : public engine::Component {
    ENGINE_COMPONENT(LevelEditorEnvironmentConfig)

  public:
    // Ranges are (minimum, maximum) in x and y.
    struct ThemeData {
        // One decoration row.
        struct EnvironmentSplineData {
            // One template choice of a row.
            struct EnvironmentPrefabData {
                std::string environmentPrefab;  // the template's resource path
                float weight = 1.0f;            // eligible with this probability (1 or more: always)
                bool checkConflictWithExistsEnvironmentElements = true;
                bool checkConflictWithGamePlatforms = true;
                engine::Vector2 environmentPrefabMinMaxScaleMultiplier{1.0f, 1.0f};
                bool overrideEnvironmentPositionOffsetMinMaxXaxis = false;
                engine::Vector2 positionOffsetMinMaxXaxis{};
                bool overrideEnvironmentPositionOffsetMinMaxYaxis = false;
                engine::Vector2 positionOffsetMinMaxYaxis{};
                bool overrideEnvironmentRotationOffsetMinMaxYaxisIncrease = false;
                engine::Vector2 rotationOffsetMinMaxYaxisIncrease{};
                void Reflect(engine::FieldVisitor& v);
            };

            float mainSplineAndThisDistance = 0.0f;  // sideways distance from the clone
            bool checkConflictWithExistsEnvironmentElements = false;
            bool checkConflictWithGamePlatforms = false;
            float firstControlPointOffset = -1.0f;  // extension before the start
            float lastControlPointOffset = 1.0f;    // extension after the end
            float defaultEnvironmentScaleMultiplier = 1.0f;
            engine::Vector2 defaultEnvironmentPositionOffsetMinMaxXaxis{};
            engine::Vector2 defaultEnvironmentPositionOffsetMinMaxYaxis{};
            engine::Vector2 defaultEnvironmentRotationOffsetMinMaxYaxisIncrease{};  // degrees
            bool rotateByAngle = false;  // turn by whole multiples of angle instead
            float angle = 90.0f;
            engine::Vector2 environmentDistanceMinMax{};
            bool overrideEnvironmentDistance = false;
            std::vector<EnvironmentPrefabData> environmentPrefabDataList;
            void Reflect(engine::FieldVisitor& v);
        };

        ThemeId theme = ThemeId::Laboratory;
        engine::Vector2 defaultEnvironmentDistanceMinMax{};  // gap between items
        std::vector<EnvironmentSplineData> splineDataList;   // one per decoration row
        void Reflect(engine::FieldVisitor& v);
    };
    using EnvironmentSplineData = ThemeData::EnvironmentSplineData;
    using EnvironmentPrefabData = EnvironmentSplineData::EnvironmentPrefabData;

    engine::AssetRef<engine::Material> errorMaterial;
    std::vector<ThemeData> themeDataList;
    bool inverseSplineOffset = false;
    bool globalPrefabXOffset = true;

    // The registered configuration, else the first one in the loaded scenes (then registered).
    static LevelEditorEnvironmentConfig* Instance();

    // The theme's entry, or null when the theme is not configured.
    const ThemeData* GetThemeData(ThemeId themeId) const;
    // Rebuilds the theme map from themeDataList (the first entry of a theme wins; a repeat is
    // logged as an error).
    void BuildThemeDataDictionary();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<ThemeId, ThemeData> themeDataDictionary;

    static inline engine::Handle<LevelEditorEnvironmentConfig> instance;
};

}  // namespace tilehop
