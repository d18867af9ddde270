/*
 * Holds the environment settings of each theme and answers lookups by theme. The Reflect methods
 * expose the nested settings to a field visitor, and Awake then indexes the theme list in a
 * dictionary, registers the component as the shared instance and passes the error material to the
 * environment manager. GetThemeData reads only the dictionary, so a change to the list shows up
 * there only after BuildThemeDataDictionary runs again.
 */
#include "editor/environment/LevelEditorEnvironmentConfig.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

// The strings are the names the visitor sees, so renaming one cuts the field off from data kept
// under the old name.
void LevelEditorEnvironmentConfig::ThemeData::EnvironmentSplineData::EnvironmentPrefabData::Reflect(
    engine::FieldVisitor& v) {
    v.Field("environmentPrefab", environmentPrefab);
    v.Field("weight", weight);
    v.Field("checkConflictWithExistsEnvironmentElements", checkConflictWithExistsEnvironmentElements);
    v.Field("checkConflictWithGamePlatforms", checkConflictWithGamePlatforms);
    v.Field("environmentPrefabMinMaxScaleMultiplier", environmentPrefabMinMaxScaleMultiplier);
    v.Field("overrideEnvironmentPositionOffsetMinMaxXaxis", overrideEnvironmentPositionOffsetMinMaxXaxis);
    v.Field("positionOffsetMinMaxXaxis", positionOffsetMinMaxXaxis);
    v.Field("overrideEnvironmentPositionOffsetMinMaxYaxis", overrideEnvironmentPositionOffsetMinMaxYaxis);
    v.Field("positionOffsetMinMaxYaxis", positionOffsetMinMaxYaxis);
    v.Field("overrideEnvironmentRotationOffsetMinMaxYaxisIncrease",
            overrideEnvironmentRotationOffsetMinMaxYaxisIncrease);
    v.Field("rotationOffsetMinMaxYaxisIncrease", rotationOffsetMinMaxYaxisIncrease);
}

void LevelEditorEnvironmentConfig::ThemeData::EnvironmentSplineData::Reflect(engine::FieldVisitor& v) {
    v.Field("mainSplineAndThisDistance", mainSplineAndThisDistance);
    // The prefab entries have conflict flags with these same two names; the nesting level alone
    // tells them apart.
    v.Field("checkConflictWithExistsEnvironmentElements", checkConflictWithExistsEnvironmentElements);
    v.Field("checkConflictWithGamePlatforms", checkConflictWithGamePlatforms);
    v.Field("firstControlPointOffset", firstControlPointOffset);
    v.Field("lastControlPointOffset", lastControlPointOffset);
    v.Field("defaultEnvironmentScaleMultiplier", defaultEnvironmentScaleMultiplier);
    v.Field("defaultEnvironmentPositionOffsetMinMaxXaxis", defaultEnvironmentPositionOffsetMinMaxXaxis);
    v.Field("defaultEnvironmentPositionOffsetMinMaxYaxis", defaultEnvironmentPositionOffsetMinMaxYaxis);
    v.Field("defaultEnvironmentRotationOffsetMinMaxYaxisIncrease", defaultEnvironmentRotationOffsetMinMaxYaxisIncrease);
    v.Field("rotateByAngle", rotateByAngle);
    v.Field("angle", angle);
    v.Field("environmentDistanceMinMax", environmentDistanceMinMax);
    v.Field("overrideEnvironmentDistance", overrideEnvironmentDistance);
    v.Field("environmentPrefabDataList", environmentPrefabDataList);
}

void LevelEditorEnvironmentConfig::ThemeData::Reflect(engine::FieldVisitor& v) {
    v.Field("theme", theme);
    v.Field("defaultEnvironmentDistanceMinMax", defaultEnvironmentDistanceMinMax);
    v.Field("splineDataList", splineDataList);
}

void LevelEditorEnvironmentConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("errorMaterial", errorMaterial);
    v.Field("themeDataList", themeDataList);
    v.Field("inverseSplineOffset", inverseSplineOffset);
    v.Field("globalPrefabXOffset", globalPrefabXOffset);
}

// Falls back to a scene search while nothing is registered, for example before Awake. A component
// found that way may not have built its dictionary yet, so GetThemeData can still return nullptr.
// A failed search stores an empty handle, and the next call searches again.
LevelEditorEnvironmentConfig* LevelEditorEnvironmentConfig::Instance() {
    if (LevelEditorEnvironmentConfig* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorEnvironmentConfig* found = engine::World::Current().FindObjectOfType<LevelEditorEnvironmentConfig>();
    instance = found;
    return found;
}

void LevelEditorEnvironmentConfig::Awake() {
    instance = this;
    BuildThemeDataDictionary();
    // The editor's items show it while they overlap another object.
    if (EnvironmentManager* manager = EnvironmentManager::Instance())
        manager->editorErrorMaterial = errorMaterial.shared();
}

void LevelEditorEnvironmentConfig::OnDestroy() {
    // A newer component may have taken the slot in its own Awake; the comparison keeps an older
    // one from clearing that registration.
    if (instance.Get() == this) instance.Reset();
}

// Rebuilds from empty, so it can be called again after the list changes. The first entry of a
// theme wins: for themes A, B, A the dictionary gets the first A and B, and the third entry is
// logged and skipped.
void LevelEditorEnvironmentConfig::BuildThemeDataDictionary() {
    themeDataDictionary.clear();
    for (const ThemeData& entry : themeDataList) {
        if (themeDataDictionary.count(entry.theme) != 0) {
            Logger::LogError("Ez a téma kéteszer van configolva: " + std::string(ThemeIdName(entry.theme)));
            continue;
        }
        // Stores a copy, so later edits to the list entry do not reach the dictionary.
        themeDataDictionary.emplace(entry.theme, entry);
    }
}

// Returns nullptr for a theme that is not in the dictionary. The pointer refers to the
// dictionary's own element and becomes invalid at the next rebuild, so callers should not keep it
// across one.
const LevelEditorEnvironmentConfig::ThemeData* LevelEditorEnvironmentConfig::GetThemeData(ThemeId themeId) const {
    auto it = themeDataDictionary.find(themeId);
    return it != themeDataDictionary.end() ? &it->second : nullptr;
}

}  // namespace tilehop
