/*
 * Turns a level's spline clones into rows of scenery and keeps the result as a document that can
 * be saved and loaded. The steps build on each other: clones first, then one assistant spline per
 * clone and theme row, then the placing walk, which matches clone, group and row purely by index.
 * Each placed item is read back from the environment manager into data.levelEnvironmentData, and
 * the spacing tests for the next item run against those records. The routines give up control at
 * their waits, so configuration and splines are looked up again afterwards, and a busy flag keeps
 * loading and generating apart.
 */
#include "editor/environment/LevelEditorEnvironmentController.h"

#include <utility>

#include "core/save/FileManager.h"
#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/math/Random.h"
#include "engine/scene/World.h"
#include "platform/spline/SplineComponent.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

namespace {

// Clears the busy flag of the controller when the routine that set it ends or is stopped (the
// controller may be gone by then).
class BusyScope {
  public:
    // Sets the flag at once, so a second routine started before the first wait has ended already
    // sees it.
    explicit BusyScope(LevelEditorEnvironmentController* controller, bool& flag) : self(controller), busy(&flag) {
        flag = true;
    }
    // A copy would clear the flag when it died, while the routine holding the original was still
    // running.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        // The flag is a member of the controller, so it may be written only while the handle still
        // finds the controller.
        if (self.Get() != nullptr) *busy = false;
    }

  private:
    engine::Handle<LevelEditorEnvironmentController> self;
    // Points into the controller that self refers to and is valid only as long as it is.
    bool* busy;
};

ThemeId EditorTheme() {
    const LevelEditorController* editor = LevelEditorController::Instance();
    return editor != nullptr ? editor->ThemeID() : ThemeId::Laboratory;
}

// Null covers both a missing configuration and a theme without an entry. The pointer leads into
// the configuration's own map, so it must not be kept across a wait, during which the map can be
// rebuilt.
const LevelEditorEnvironmentConfig::ThemeData* ThemeDataOf(ThemeId theme) {
    const LevelEditorEnvironmentConfig* config = LevelEditorEnvironmentConfig::Instance();
    return config != nullptr ? config->GetThemeData(theme) : nullptr;
}

// An empty name counts as no name, both for loading and for saving.
bool IsUsable(const std::optional<std::string>& name) { return name.has_value() && !name->empty(); }

// Gives 0 for a record without a type or with a template the manager does not know. Such a record
// still takes part in the distance tests, as a bare point.
float RadiusOf(EnvironmentManager& manager, const EnvironmentItemData& record) {
    if (!record.environmentType) return 0.0f;
    const EnvironmentItem::PrefabData* prefab = manager.GetEnvironmentPrefabData(*record.environmentType);
    return prefab != nullptr ? prefab->radius * record.scaleMultiplier : 0.0f;
}

}  // namespace

// A failed search is not remembered: the handle stays empty and the next call searches again.
LevelEditorEnvironmentController* LevelEditorEnvironmentController::Instance() {
    if (LevelEditorEnvironmentController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorEnvironmentController* found =
        engine::World::Current().FindObjectOfType<LevelEditorEnvironmentController>();
    instance = found;
    return found;
}

void LevelEditorEnvironmentController::Awake() {
    instance = this;
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        // The handle remembers which object issued the token, so OnDestroy leaves that very
        // object's event even if another instance has registered since.
        listenedEditor = editor;
        levelLoadedToken = editor->onLevelLoadedEvent.Add([this](Level* level) { OnLevelLoaded(level); });
    } else {
        Logger::LogWarning("LevelEditorEnvironmentController: no document controller; levels load no environment");
    }
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
        listenedInput = input;
        actionToken = input->onEditorActionActivated.Add(
            [this](LevelEditorActionType action) { OnEditorActionActivated(action); });
    }
}

// The callbacks capture this, so they have to be removed before the component goes away. The
// handles yield null for a listened object that was destroyed first.
void LevelEditorEnvironmentController::OnDestroy() {
    if (LevelEditorController* editor = listenedEditor.Get()) editor->onLevelLoadedEvent.Remove(levelLoadedToken);
    if (LevelEditorInputManager* input = listenedInput.Get()) input->onEditorActionActivated.Remove(actionToken);
    // Another controller may have registered itself in the meantime; its registration is left
    // alone.
    if (instance.Get() == this) instance.Reset();
}

// A level without an environment name still starts the load, which then only removes the previous
// level's items and splines.
void LevelEditorEnvironmentController::OnLevelLoaded(Level*) {
    const LevelEditorController* editor = LevelEditorController::Instance();
    data.levelEnvironmentName = editor != nullptr ? editor->EnvironmentName() : std::nullopt;
    StartCoroutine(LoadEnvironment(data.levelEnvironmentName));
}

// The generating, clearing and spline actions run as coroutines, while the two saves finish within
// this call.
void LevelEditorEnvironmentController::OnEditorActionActivated(LevelEditorActionType action) {
    switch (action) {
        case LevelEditorActionType::GenerateEnvironment: StartCoroutine(GenerateEnvironment()); break;
        case LevelEditorActionType::SaveEnvironment: ShowSaved(SaveEnvironment(false)); break;
        case LevelEditorActionType::SaveAsEnvironment: ShowSaved(SaveEnvironment(true)); break;
        case LevelEditorActionType::ClearAllEnvironment: StartCoroutine(RemoveAllEnvironmentItem()); break;
        case LevelEditorActionType::GenerateEnvironmentAssistantSpline:
            StartCoroutine(GenerateAssistantGameSplines());
            break;
        case LevelEditorActionType::GenerateEnvironmentAlternativeMainSpline:
            StartCoroutine(GenerateMainAssistantSplines());
            break;
        default: break;
    }
}

// Reads the held name after the save, so a name that was generated by it appears in the message. A
// failed save shows nothing here.
void LevelEditorEnvironmentController::ShowSaved(bool saved) {
    if (!saved) return;
    const std::string message = "Environment [" + data.levelEnvironmentName.value_or(std::string()) + "] saved!";
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance()) {
        gui->ShowWarning(message);
    } else {
        Logger::Log(message);
    }
}

// ---- routines

engine::Routine LevelEditorEnvironmentController::LoadEnvironment(std::optional<std::string> name) {
    // Tested before the first wait and before anything is removed, so a refused load leaves the
    // running work's items and splines as they are.
    if (busy) {
        Logger::LogWarning("An environment is being generated or loaded; the load of \"" +
                           name.value_or(std::string()) + "\" is refused");
        co_return;
    }
    BusyScope scope(this, busy);
    // Comes before the name is set below, because the removal also clears the editor's environment
    // name.
    co_await RemoveAllEnvironmentItem();
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    if (curvy != nullptr) curvy->DeleteAllAssistantGameSpline();
    // The handles are dropped together with the splines they stood for. With no usable name, or no
    // document found, both lists stay empty.
    data.mainAssistantSplines.clear();
    data.assistantSplinesLayers.clear();
    LevelEditorController* editor = LevelEditorController::Instance();
    if (IsUsable(name)) {
        data.levelEnvironmentName = name;
        if (editor != nullptr) editor->SetEnvironmentName(name);
        // Filled by the manager; still empty afterwards when nothing was loaded.
        std::optional<LevelEnvironmentData> document;
        if (EnvironmentManager* manager = EnvironmentManager::Instance()) {
            manager->LoadEnvironment(*name, EditorTheme(), editor != nullptr ? editor->GetLevelMinHeight() : 0,
                                     curvy != nullptr ? curvy->ActualSpline() : nullptr, document);
        } else {
            Logger::LogError("LevelEditorEnvironmentController: no environment manager; \"" + *name +
                             "\" is not loaded");
        }
        if (document) {
            data.levelEnvironmentData = *document;
            if (curvy != nullptr) {
                using Type = LevelEditorCurvyController::SplineType;
                // A missing name still adds an empty handle, so that each clone keeps the index of
                // its layer.
                for (const auto& n : document->mainSplineClones.value_or(LevelEnvironmentData::NameList{})) {
                    data.mainAssistantSplines.emplace_back(n ? curvy->LoadGameSplinePrefab(*n, Type::MainClone)
                                                             : nullptr);
                }
                // Every loaded assistant spline forms one group.
                Splines group;
                for (const auto& n : document->assistantSplines.value_or(LevelEnvironmentData::NameList{})) {
                    group.assistantSplines.emplace_back(n ? curvy->LoadGameSplinePrefab(*n, Type::Assitanat) : nullptr);
                }
                // The group lands at index 0. After loading a document with two clones, a
                // generation finds no group for layer 1 and skips it until the assistant splines
                // are made anew.
                data.assistantSplinesLayers.push_back(std::move(group));
            }
        }
    }
    // Runs last, and also when nothing was loaded, so the editor refreshes from the final name and
    // splines.
    if (editor != nullptr) editor->RefreshData();
}

// Takes no busy flag, since loading and generating await it while they hold that flag themselves.
// The held name and the document in data are not touched: a later save without a new name still
// goes to the same file.
engine::Routine LevelEditorEnvironmentController::RemoveAllEnvironmentItem() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SetEnvironmentName(std::nullopt);
    if (EnvironmentManager* manager = EnvironmentManager::Instance()) manager->RemoveAllEnvironmentItem();
    co_await engine::NextFrame();
}

// Replaces only the clones. Existing assistant spline groups are not rebuilt, so
// GenerateAssistantGameSplines has to follow before a generation can use the new clones.
engine::Routine LevelEditorEnvironmentController::GenerateMainAssistantSplines() {
    if (LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance()) {
        data.mainAssistantSplines = curvy->CreateMainAssistantSplines();
    } else {
        Logger::LogWarning("LevelEditorEnvironmentController: no spline tools; no spline clones are made");
    }
    co_await engine::NextFrame();
}

// Deletes the old assistant splines before it checks the theme, so a theme without configuration
// leaves no groups at all.
engine::Routine LevelEditorEnvironmentController::GenerateAssistantGameSplines() {
    LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance();
    if (curvy != nullptr) curvy->DeleteAllAssistantGameSpline();
    data.assistantSplinesLayers.clear();
    const ThemeId theme = EditorTheme();
    const ThemeData* themeData = ThemeDataOf(theme);
    if (curvy == nullptr) {
        Logger::LogWarning("LevelEditorEnvironmentController: no spline tools; no assistant splines are made");
    } else if (themeData == nullptr) {
        Logger::LogWarning("No environment configuration for the theme " + std::string(ThemeIdName(theme)) +
                           "; no assistant splines are made");
    } else {
        // No null test is needed here: themeData was found, so the configuration exists.
        const bool inverse = LevelEditorEnvironmentConfig::Instance()->inverseSplineOffset;
        for (const auto& clone : data.mainAssistantSplines) {
            Splines group;
            // Rows are added in configuration order, because GenerateLayer pairs row i with spline
            // i. Two clones and three rows give two groups of three splines.
            for (const EnvironmentSplineData& row : themeData->splineDataList) {
                group.assistantSplines.emplace_back(curvy->CreateAssistantGameSpline(
                    inverse, row.mainSplineAndThisDistance, row.firstControlPointOffset, row.lastControlPointOffset,
                    engine::Vector3{1.0f, 0.0f, 0.0f}, clone.Get()));
            }
            data.assistantSplinesLayers.push_back(std::move(group));
        }
    }
    co_await engine::NextFrame();
}

engine::Routine LevelEditorEnvironmentController::GenerateEnvironment() {
    if (busy) {
        Logger::LogWarning("An environment is being generated or loaded; the new generation is refused");
        co_return;
    }
    BusyScope scope(this, busy);
    co_await RemoveAllEnvironmentItem();
    // Starts with an empty document. The removal above leaves the old records in data, and the
    // spacing tests would otherwise keep clear of items that are gone.
    data.levelEnvironmentData = LevelEnvironmentData(EditorTheme());
    for (size_t k = 0; k < data.mainAssistantSplines.size(); ++k) {
        // Read again for each layer, as the theme can change during the waits of the layer before.
        const ThemeId theme = EditorTheme();
        if (ThemeDataOf(theme) == nullptr) {
            Logger::LogWarning("No environment configuration for the theme " + std::string(ThemeIdName(theme)) +
                               "; the generation stops at layer " + std::to_string(k));
            // Ends the whole loop, unlike the skips below: the theme belongs to the level and not
            // to a single layer.
            break;
        }
        const size_t rows = ThemeDataOf(theme)->splineDataList.size();
        if (k >= data.assistantSplinesLayers.size() || data.assistantSplinesLayers[k].assistantSplines.size() < rows) {
            Logger::LogWarning("Layer " + std::to_string(k) + " has fewer assistant splines than the theme " +
                               std::string(ThemeIdName(theme)) + " has rows; the layer is not decorated");
            continue;
        }
        // Also guards the access to element 0 below, as a group may be empty when the theme has no
        // rows.
        if (rows == 0) continue;
        const engine::Handle<GameSpline> first = data.assistantSplinesLayers[k].assistantSplines[0];
        // The handle is captured by value and resolved on every check. A spline or track that
        // disappears ends the wait too, so the routine cannot hang on a deleted object.
        co_await engine::WaitUntil([first] {
            const GameSpline* spline = first.Get();
            const platform::SplineComponent* track = spline != nullptr ? spline->TrackSpline() : nullptr;
            return track == nullptr || track->IsInitialized();
        });
        co_await engine::WaitForSeconds(0.5);
        // The configuration and the splines may have changed while waiting.
        const ThemeData* themeData = ThemeDataOf(EditorTheme());
        if (themeData == nullptr || k >= data.assistantSplinesLayers.size() ||
            data.assistantSplinesLayers[k].assistantSplines.size() < themeData->splineDataList.size()) {
            Logger::LogWarning("The environment configuration or the assistant splines changed; layer " +
                               std::to_string(k) + " is not decorated");
            continue;
        }
        // The group is copied, and no wait follows until the layer is done, so the handles and the
        // themeData pointer hold throughout GenerateLayer.
        const Splines group = data.assistantSplinesLayers[k];
        GenerateLayer(static_cast<int32_t>(k), *themeData, group);
    }
}

// ---- generation

void LevelEditorEnvironmentController::GenerateLayer(int32_t layer, const ThemeData& themeData, const Splines& group) {
    // The layer's tiles are measured once for all its rows (nothing edits them meanwhile).
    platforms = PlatformPositions(layer);
    // Marks the measured tiles as valid for this layer. ValidPosition measures for itself whenever
    // the number differs, as it does after the reset to -1 below.
    platformsLayer = layer;
    for (size_t i = 0; i < themeData.splineDataList.size(); ++i) {
        const GameSpline* spline = group.assistantSplines[i].Get();
        if (spline == nullptr || spline->TrackSpline() == nullptr) continue;
        GenerateRow(layer, themeData, themeData.splineDataList[i], *spline);
    }
    platformsLayer = -1;
}

// Walks one assistant spline and tries the held candidate at each sample point. A refused point
// keeps the candidate for the next one, so a large item moves along the curve until it fits
// instead of being swapped for a smaller one.
void LevelEditorEnvironmentController::GenerateRow(int32_t layer, const ThemeData& themeData,
                                                   const EnvironmentSplineData& row, const GameSpline& spline) {
    const platform::Spline& curve = spline.TrackSpline()->GetSpline();
    const engine::Vector2 gapRange =
        row.overrideEnvironmentDistance ? row.environmentDistanceMinMax : themeData.defaultEnvironmentDistanceMinMax;
    Candidate candidate;
    // Stays true until the row has its first item, not merely until its first sample.
    bool newSpline = true;
    // Single-precision steps: 101 samples, the last one just past the end.
    for (float t = 0.0f; t <= 1.0f;) {
        // Advancing first makes the first sample 0.01 rather than 0, and lets every continue below
        // move on along the curve.
        t += kStep;
        const engine::Vector3 p = curve.GetPointAtRelative(t);
        // The candidate starts empty, so each row draws its own even if the row before ended with
        // one unplaced. After a draw without result the next sample point draws again.
        if (candidate.prefabData == nullptr || createdSelected) {
            candidate.prefabData = GetRandomPrefabData(row.environmentPrefabDataList);
            candidate.gap = GetRandNumber(gapRange);
            candidate.scaleMultiplier =
                candidate.prefabData != nullptr
                    ? GetRandNumber(candidate.prefabData->environmentPrefabMinMaxScaleMultiplier)
                    : 1.0f;
            createdSelected = false;
        }
        if (candidate.prefabData == nullptr) continue;  // no acceptable template: the point is skipped
        if (!ValidPosition(newSpline, row, candidate, p, layer)) continue;
        if (CreateEvironmentItem(row, candidate, p, curve.GetTangentAtRelative(t)) != nullptr) newSpline = false;
    }
}

// An empty result, as with no open level, means that no tile blocks an item.
std::vector<engine::Vector3> LevelEditorEnvironmentController::PlatformPositions(int32_t layer) const {
    std::vector<engine::Vector3> positions;
    const LevelEditorController* editor = LevelEditorController::Instance();
    const LevelData* level = editor != nullptr ? editor->CurrentLevelData() : nullptr;
    if (level == nullptr || !level->tiles) return positions;
    for (const TileDataPtr& tile : *level->tiles) {
        if (!tile || tile->IsEmpty() || tile->position.layer != layer) continue;
        positions.push_back(editor->GetWorldCoordsForPosition(tile->position).position);
    }
    return positions;
}

// The weight is a threshold, not a share. With weights 0.5 and 1.0, a value of 0.7 leaves only the
// second entry eligible, while 0.3 leaves both, and the random pick then treats them equally. The
// template drawn last is refused.
const LevelEditorEnvironmentController::EnvironmentPrefabData* LevelEditorEnvironmentController::GetRandomPrefabData(
    const std::vector<EnvironmentPrefabData>& list) {
    if (list.empty()) return nullptr;
    // Drawn once for the whole call, so repeated picks do not give a low weight further chances.
    const float r = engine::Random::Value();
    const auto acceptable = [&](const EnvironmentPrefabData& entry) {
        return r <= entry.weight && lastGeneratedPrefabDataType != entry.environmentPrefab;
    };
    const EnvironmentPrefabData* chosen = nullptr;
    for (int draw = 0; draw < kMaxTemplateDraws && chosen == nullptr; ++draw) {
        const EnvironmentPrefabData& entry = list[engine::Random::Range(0, static_cast<int>(list.size()))];
        if (acceptable(entry)) chosen = &entry;
    }
    // Random picks can keep missing a rare eligible entry; this pass finds one if the list has it.
    for (size_t i = 0; i < list.size() && chosen == nullptr; ++i) {
        if (acceptable(list[i])) chosen = &list[i];
    }
    // Remembered when drawn, not when placed. The returned pointer leads into the list, which must
    // stay unchanged while the candidate is in use.
    if (chosen != nullptr) lastGeneratedPrefabDataType = chosen->environmentPrefab;
    return chosen;
}

// Tests distances between centres and refuses only what is strictly nearer than the limit, so
// items may touch. A missing manager or template refuses the point.
bool LevelEditorEnvironmentController::ValidPosition(bool newSpline, const EnvironmentSplineData& splineData,
                                                     const Candidate& candidate, const engine::Vector3& p,
                                                     int32_t layer) {
    EnvironmentManager* manager = EnvironmentManager::Instance();
    if (manager == nullptr || candidate.prefabData == nullptr) return false;
    const EnvironmentItem::PrefabData* prefab =
        manager->GetEnvironmentPrefabData(candidate.prefabData->environmentPrefab);
    if (prefab == nullptr) return false;
    const float radius = prefab->radius * candidate.scaleMultiplier * splineData.defaultEnvironmentScaleMultiplier;
    // Records stand at their sample point (plus their offset) measured from the ground, as the
    // candidate p does: both are raised by the same ground offset, so they compare as they are.
    static const std::vector<EnvironmentItemData> kNone;
    const std::vector<EnvironmentItemData>& records =
        data.levelEnvironmentData.environmentItemDataList ? *data.levelEnvironmentData.environmentItemDataList : kNone;
    if (newSpline) {
        // For a row without an item the remembered template is forgotten, so the draw after the
        // first item may pick the same one again. The gap test is skipped as well, since the last
        // record belongs to another row.
        lastGeneratedPrefabDataType.reset();
    } else if (!records.empty()) {
        const EnvironmentItemData& last = records.back();
        // With a radius of 2, a last item of radius 1.5 and a gap of 3, a point 6 away is refused
        // and one 6.5 away passes.
        if (engine::Vector3::Distance(last.position, p) < radius + RadiusOf(*manager, last) + candidate.gap) {
            return false;
        }
    }
    // Both the template and the row must ask for this test. It adds no gap, so it only keeps items
    // from overlapping, whichever row they came from.
    if (candidate.prefabData->checkConflictWithExistsEnvironmentElements &&
        splineData.checkConflictWithExistsEnvironmentElements) {
        for (const EnvironmentItemData& record : records) {
            if (engine::Vector3::Distance(record.position, p) < radius + RadiusOf(*manager, record)) return false;
        }
    }
    if (candidate.prefabData->checkConflictWithGamePlatforms && splineData.checkConflictWithGamePlatforms) {
        std::vector<engine::Vector3> measured;
        if (layer != platformsLayer) measured = PlatformPositions(layer);
        const std::vector<engine::Vector3>& tiles = layer == platformsLayer ? platforms : measured;
        // Tile positions are world positions, while p is measured from the ground. With the ground
        // at -4, a point at height 1 is compared at -3.
        const engine::Vector3 world = p + engine::Vector3{0.0f, manager->groundPositionY, 0.0f};
        for (const engine::Vector3& tile : tiles) {
            if (engine::Vector3::Distance(world, tile) < radius + 1.0f) return false;
        }
    }
    return true;
}

// Expects a point that ValidPosition has accepted; it makes no distance test of its own.
EnvironmentItem* LevelEditorEnvironmentController::CreateEvironmentItem(const EnvironmentSplineData& splineData,
                                                                        const Candidate& candidate,
                                                                        const engine::Vector3& p,
                                                                        const engine::Vector3& tangent) {
    createdSelected = true;  // a new template and gap next, also after a refused item
    EnvironmentManager* manager = EnvironmentManager::Instance();
    if (manager == nullptr || candidate.prefabData == nullptr) return nullptr;
    const EnvironmentPrefabData& prefabData = *candidate.prefabData;
    const EnvironmentItem::PrefabData* prefab = manager->GetEnvironmentPrefabData(prefabData.environmentPrefab);
    if (prefab == nullptr) return nullptr;
    const LevelEditorEnvironmentConfig* config = LevelEditorEnvironmentConfig::Instance();
    const bool inverse = config != nullptr && config->inverseSplineOffset;
    const bool xOffset = config == nullptr || config->globalPrefabXOffset;

    // A template's own range replaces the row's range, and each axis is decided separately.
    const float ox = GetRandNumber(prefabData.overrideEnvironmentPositionOffsetMinMaxXaxis
                                       ? prefabData.positionOffsetMinMaxXaxis
                                       : splineData.defaultEnvironmentPositionOffsetMinMaxXaxis);
    const float oy = GetRandNumber(prefabData.overrideEnvironmentPositionOffsetMinMaxYaxis
                                       ? prefabData.positionOffsetMinMaxYaxis
                                       : splineData.defaultEnvironmentPositionOffsetMinMaxYaxis);
    // Follows the same mirror switch as the assistant splines, so an item's offset changes sides
    // along with its row.
    const engine::Vector3 offset{xOffset ? (inverse ? -ox : ox) : 0.0f, oy, 0.0f};
    const engine::Quaternion look = engine::Quaternion::LookRotation(tangent);
    const engine::Vector3 scale =
        prefab->defaultScale * (candidate.scaleMultiplier * splineData.defaultEnvironmentScaleMultiplier);

    EnvironmentItem* item = manager->CreateEnvironmentItem(
        EnvironmentItemData(prefabData.environmentPrefab, p, scale, candidate.scaleMultiplier, look));
    if (item == nullptr) return nullptr;
    // Moved before the final rotation is set, because the offset is applied in the item's own
    // frame and the random turn would otherwise swing it in another direction.
    item->transform()->Translate(offset, engine::Space::Self);
    if (splineData.rotateByAngle) {
        // Sets an absolute rotation: neither the curve's direction nor the template's default
        // rotation has a part in it.
        item->SetRotation(engine::Quaternion::Euler(0.0f, AngleRotation(splineData), 0.0f));
    } else {
        const engine::Vector2 turn = prefabData.overrideEnvironmentRotationOffsetMinMaxYaxisIncrease
                                         ? prefabData.rotationOffsetMinMaxYaxisIncrease
                                         : splineData.defaultEnvironmentRotationOffsetMinMaxYaxisIncrease;
        item->SetRotation(look * prefab->defaultRotation * engine::Quaternion::Euler(0.0f, GetRandNumber(turn), 0.0f));
    }
    // Runs after the item is moved and turned, so that its record holds the final placement and
    // the next ValidPosition call takes it into account.
    UpdateEnvironmentData();
    return item;
}

// For an angle of 90 there are 4 steps, so the turn is 0, 90, 180, 270 or 360 with either sign. An
// angle of 100 gives 3 whole steps and at most 300.
float LevelEditorEnvironmentController::AngleRotation(const EnvironmentSplineData& splineData) {
    // Written as a negated comparison so that a value that is not a number is caught too, before
    // the division.
    if (!(splineData.angle > 0.0f)) return 0.0f;
    const int steps = static_cast<int>(360.0f / splineData.angle);
    const float turn = splineData.angle * static_cast<float>(engine::Random::Range(0, steps + 1));
    return engine::Random::Range(0, 2) == 0 ? -turn : turn;
}

float LevelEditorEnvironmentController::GetRandNumber(const engine::Vector2& minMax) {
    return engine::Random::Range(minMax.x, minMax.y);
}

// ---- documents

void LevelEditorEnvironmentController::UpdateEnvironmentData() {
    if (EnvironmentManager* manager = EnvironmentManager::Instance()) {
        data.levelEnvironmentData = manager->UpdateEnvironmentData();
    }
}

// A level named Sky gives Environment_Sky; an empty level name gives none, so no file is named by
// the prefix alone.
std::optional<std::string> LevelEditorEnvironmentController::GenerateName() const {
    const LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr || !IsUsable(editor->LevelName())) return std::nullopt;
    return kNamePrefix + *editor->LevelName();
}

bool LevelEditorEnvironmentController::SaveEnvironment(bool saveAs) {
    UpdateEnvironmentData();
    if (saveAs || !IsUsable(data.levelEnvironmentName)) {
        std::optional<std::string> name = GenerateName();
        if (!name) {
            Logger::LogWarning("The environment of a level without a name is not saved: name the level first");
            // Leaves before anything is written, and the name held so far is kept.
            return false;
        }
        data.levelEnvironmentName = std::move(name);
    }
    // Clearing and generating take the name away from the editor; saving gives it back, so that
    // the level refers to this file.
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        editor->SetEnvironmentName(data.levelEnvironmentName);
    }
    LevelEnvironmentData& document = data.levelEnvironmentData;
    // The splines are saved first because the document holds only their names, which these calls
    // return.
    if (LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance()) {
        document.assistantSplines = curvy->SaveAssistantGameSplines();
        document.mainSplineClones = curvy->SaveMainSplineClones();
    } else {
        // Without the spline tools the lists are present but empty, so the document does not keep
        // names from an earlier save.
        document.assistantSplines = LevelEnvironmentData::NameList{};
        document.mainSplineClones = LevelEnvironmentData::NameList{};
    }
    return FileManager::Save(*data.levelEnvironmentName, LevelEnvironmentData::Serialize(document),
                             FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::EnvironmentSave,
                             true);
}

// Deletes only the file. The held name, the document and the items in the scene remain.
bool LevelEditorEnvironmentController::RemoveEnvironmentSaveFile(const std::string& fileName) {
    return FileManager::Remove(fileName, FileManager::DirectoryType::ResourcesDirectory,
                               FileManager::FileType::EnvironmentSave);
}

}  // namespace tilehop
