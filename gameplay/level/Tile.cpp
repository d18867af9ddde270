/*
 * Runs one level cell's scene object from set-up through play and back to its starting state.
 * Initialize is the hub: it stores the level view first, because the steps after it reach level
 * data, templates and the run through that view, and each step reuses or replaces what a pooled
 * tile already carries. During a run, three independent routines animate the transform and column,
 * while lighting swaps meshes cached once in Awake. Revert stops the routines, restores the
 * remembered position and column size, then goes through Initialize again. Changes that should
 * survive Revert must therefore reach the remembered values, as SetCylinderSize does and the
 * growth animation does not.
 */
#include "gameplay/level/Tile.h"

#include <algorithm>
#include <string>

#include "core/model/PlayStats.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/ILevelViewHost.h"
#include "gameplay/level/IRunQuality.h"
#include "gameplay/level/ITilePrefabProvider.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/level/PrefabDatabase.h"

namespace tilehop {

namespace {

// Hides an object at once and destroys it at the end of the frame.
void Discard(engine::GameObject* go) {
    if (go == nullptr) return;
    go->SetActive(false);
    go->world().Destroy(go);
}

// Shows or hides a mesh through its batchable, or through the renderer when it has none.
void SetMeshVisible(IBatchableMesh* batchable, engine::MeshRenderer* renderer, bool visible) {
    // The batchable takes precedence, and the renderer is then left untouched; with neither
    // present the call does nothing.
    if (batchable != nullptr) {
        batchable->SetVisible(visible);
    } else if (renderer != nullptr) {
        renderer->SetEnabled(visible);
    }
}

}  // namespace

// Lists only the template fields; the run fields and the handles cached in Awake are left out
// because they are filled in per object.
void Tile::Reflect(engine::FieldVisitor& v) {
    v.Field("cylinderToGrow", cylinderToGrow);
    v.Field("isCylinderColorize", isCylinderColorize);
    v.Field("replaceGlowMaterial", replaceGlowMaterial);
    v.Field("glowMeshRenderer", glowMeshRenderer);
    v.Field("belowPlatformGlow", belowPlatformGlow);
    v.Field("onlyInEditor", onlyInEditor);
    v.Field("beautifySeparator", beautifySeparator);
}

// ---- creation

void Tile::Awake() {
    if (engine::MeshRenderer* glow = glowMeshRenderer.Get()) {
        // Batchables are looked up once here; Colorize later goes through these cached handles and
        // falls back to the renderer when one is empty.
        glowMeshBatchable = glow->GetComponent<IBatchableMesh>();
        glow->SetEnabled(false);
    }
    engine::GameObject* cylinder = cylinderToGrow.Get();
    if (cylinder != nullptr) {
        // Revert restores this size when beautify never set one.
        const engine::Vector3& s = cylinder->transform()->LocalScale();
        // Width and height are the x and z of the scale, so a cylinder scaled (2, 2, 5) is
        // remembered as {2, 5}. SetCylinderSize writes the width back to both x and y.
        originalCylinderSize = {s.x, s.z};
    }
    // Without this flag the glowing handles stay empty, which Colorize and InitMaterials take as a
    // column that has no lit version.
    if (cylinder != nullptr && isCylinderColorize) {
        engine::Transform* parent = cylinder->transform()->Parent();
        engine::GameObject* copy = gameObject()->world().Instantiate(*cylinder, transform());
        copy->SetName(cylinder->Name() + " (glowing)");
        if (parent != transform()) {
            // Same placement as the original even when that hangs below another object.
            copy->transform()->SetPosition(cylinder->transform()->Position());
            copy->transform()->SetRotation(cylinder->transform()->Rotation());
        }
        glowCylinderToGrow = copy;
        cylinderMeshRenderer = cylinder->GetComponentInChildren<engine::MeshRenderer>(true);
        cylinderMeshBatchable = cylinderMeshRenderer ? cylinderMeshRenderer->GetComponent<IBatchableMesh>() : nullptr;
        glowCylinderMeshRenderer = copy->GetComponentInChildren<engine::MeshRenderer>(true);
        glowCylinderMeshBatchable =
            glowCylinderMeshRenderer ? glowCylinderMeshRenderer->GetComponent<IBatchableMesh>() : nullptr;
        if (engine::MeshRenderer* r = glowCylinderMeshRenderer.Get()) r->SetEnabled(false);
        if (IBatchableMesh* b = glowCylinderMeshBatchable.Get()) {
            // The copy takes the theme's glow material, so it never joins the plain columns' batch.
            b->AppendToBatchingTag(" (glowing)");
            b->SetVisible(false);
        }
    }
}

// ---- initialisation

void Tile::Initialize(ILevelView* levelView, bool isInEditor_) {
    // Must come before the Init steps: they fetch the view again through Level(), and InitPickup
    // and InitSpikeGlow also read isInEditor.
    level = levelView != nullptr ? levelView->LevelComponent() : nullptr;
    isInEditor = isInEditor_;
    InitPickup();
    InitMaterials();
    // The tile may still be lit from an earlier cell or from the run being reverted, so each
    // initialisation starts it unlit.
    Colorize(false);
    InitBelowPlatformGlow();
    InitSpikeGlow();
    for (const auto& marker : onlyInEditor) {
        if (engine::GameObject* go = marker.Get()) go->SetActive(isInEditor);
    }
    if (data && data->type == TileType::Checkpoint && PrefabDatabase::Instance() != nullptr) InitCheckpoint();
    if (isInEditor) {
        AddMeshColliderAllMeshRendererComponenets(true, true);
        AddRigidbody();
    }
    // Revert puts the old local position back before it calls Initialize, so this records the same
    // value again. Initialising a tile in mid-slide would make the halfway spot its new origin.
    originalLocalPosition = transform()->LocalPosition();
}

// The handle holds the view's component, so the interface is recovered by a cast; an empty handle
// gives null, which callers have to check.
ILevelView* Tile::Level() const { return dynamic_cast<ILevelView*>(level.Get()); }

// Requires data, which InitPickup checks first. Coins are looked up in the save according to the
// kind of run; after that, a pickup of any type also counts as taken when its cell is in the run's
// checkpoint snapshot.
bool Tile::PickupAlreadyTaken() {
    const ILevelView* view = Level();
    const ILevelViewHost* run = view != nullptr ? view->GetRunHost() : nullptr;
    if (data->pickupData.type == PickupType::Coin) {
        const TileRunKind kind = run != nullptr ? run->TileRunKindOfRun() : TileRunKind::Other;
        if (kind == TileRunKind::Stage) {
            // run cannot be null here, since a missing host gives the kind Other. Stage coins are
            // looked up by pack, level number and cell, daily coins by cell alone.
            const auto [pack, levelNumber] = run->StageOfRun();
            SaveManager* save = SaveManager::Instance();
            if (save != nullptr && save->IsCoinCollected(pack, levelNumber, data->position)) return true;
        } else if (kind == TileRunKind::Daily) {
            SaveManager* save = SaveManager::Instance();
            if (save != nullptr && save->IsDailyCoinCollected(data->position)) return true;
        } else {
            Logger::LogWarning("Unknown pickup type: " + std::string(PickupTypeName(data->pickupData.type)));
        }
    }
    if (const PlayStats* snapshot = run != nullptr ? run->CheckpointOfRun() : nullptr) {
        const auto& taken = snapshot->pointsCollected;
        if (std::find(taken.begin(), taken.end(), data->position) != taken.end()) return true;
    }
    return false;
}

void Tile::RemovePickupObject() {
    if (Pickup* p = pickup.Get()) Discard(p->gameObject());
    // Destruction waits for the end of the frame, so the handle is emptied now; otherwise
    // InitPickup could take the discarded object for one it can keep.
    pickup.Reset();
}

void Tile::InitPickup() {
    if (!data) return;
    // The editor skips the taken check, so it shows a cell's pickup whatever the save or the run
    // says.
    if (!isInEditor && PickupAlreadyTaken()) {
        // A pickup object left on this pooled tile from an earlier cell must not show either.
        RemovePickupObject();
        return;
    }
    const PickupType type = data->pickupData.type;
    if (type == PickupType::Empty) {
        RemovePickupObject();
        return;
    }
    // A pooled tile may carry the pickup of another kind from the cell it showed before.
    if (Pickup* existing = pickup.Get(); existing != nullptr && existing->data.type != type) RemovePickupObject();
    // A pickup of the right kind is kept and only gets new data below; a new object is built only
    // when the tile carries none.
    if (!pickup) {
        ILevelView* view = Level();
        ITilePrefabProvider* provider = view != nullptr ? view->GetTilePrefabProvider() : nullptr;
        engine::GameObject* templ = provider != nullptr ? provider->GetPickupPrefab(type) : nullptr;
        if (templ == nullptr) {
            Logger::LogError("Tile: no pickup template for " + std::string(PickupTypeName(type)));
            return;
        }
        engine::Vector3 at = transform()->Position();
        IRunQuality* quality = IRunQuality::Current();
        // When pickups are not animated, the object is placed one unit higher: a tile at (3, 2, 0)
        // gets its pickup at (3, 3, 0). Without a quality object it starts at the tile's own
        // position.
        if (quality != nullptr && !quality->AnimatePickups()) at = at + engine::Vector3::Up();
        engine::GameObject* copy = gameObject()->world().Instantiate(*templ, at, templ->transform()->LocalRotation());
        copy->transform()->SetParent(transform(), true);
        pickup = copy->GetComponent<Pickup>();
        if (!pickup) {
            Logger::LogError("Tile: the pickup template of " + std::string(PickupTypeName(type)) + " has no Pickup");
            // Without a Pickup component no handle would refer to the copy, so it is removed at
            // once rather than left hanging on the tile.
            Discard(copy);
            return;
        }
    }
    pickup->data = data->pickupData;
    // Cleared after the assignment, which would otherwise carry over whatever flag the level data
    // holds.
    pickup->data.isPickedUp = false;
}

void Tile::InitMaterials() {
    ILevelView* view = Level();
    const LevelData* levelData = view != nullptr ? view->GetLevelData() : nullptr;
    PrefabDatabase* registry = PrefabDatabase::Instance();
    // If the view's level data, the registry or the theme is missing, the meshes keep the
    // materials they already have.
    if (levelData == nullptr || registry == nullptr) return;
    const ThemeData* theme = registry->GetThemeForId(levelData->themeId);
    if (theme == nullptr) return;
    if (replaceGlowMaterial && theme->glow) {
        if (engine::MeshRenderer* glow = glowMeshRenderer.Get()) glow->SetSharedMaterial(theme->glow.shared());
    }
    // Independent of replaceGlowMaterial, which governs only the glow mesh; the renderer handle is
    // empty on tiles without a glowing copy.
    if (theme->platformGlow) {
        if (engine::MeshRenderer* r = glowCylinderMeshRenderer.Get())
            r->SetSharedMaterial(theme->platformGlow.shared());
    }
}

void Tile::InitBelowPlatformGlow() {
    IBelowPlatformGlow* glow = belowPlatformGlow.Get();
    if (glow == nullptr) return;
    ILevelView* view = Level();
    const LevelData* levelData = view != nullptr ? view->GetLevelData() : nullptr;
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (levelData == nullptr || registry == nullptr) return;
    const ThemeData* theme = registry->GetThemeForId(levelData->themeId);
    if (theme == nullptr || !theme->belowPlatformMaterial) return;
    engine::MeshRenderer* renderer = glow->GlowRenderer();
    // The glow may name its own renderer; if it does not, one is searched for from its object
    // downwards.
    if (renderer == nullptr) renderer = glow->gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    if (renderer != nullptr) renderer->SetSharedMaterial(theme->belowPlatformMaterial.shared());
}

void Tile::InitSpikeGlow() {
    if (isInEditor || !data) return;
    if (data->type != TileType::Spike && data->type != TileType::CeilingSpike) return;
    // The glow is placed under the view's dynamic root and not under the tile, so it does not move
    // along when the tile is reused and has to be repositioned here.
    if (ISpikeGlow* existing = spikeGlow.Get()) {
        // Made for an earlier cell of this pooled tile: follow the tile to its new cell.
        existing->transform()->SetPosition(transform()->Position());
        return;
    }
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (registry == nullptr) return;
    const engine::TemplateRef& ref =
        data->type == TileType::CeilingSpike ? registry->ceilingSpikeGlowPrefab : registry->spikeGlowPrefab;
    engine::GameObject* templ = ref.Get();
    if (templ == nullptr) return;
    ILevelView* view = Level();
    engine::Transform* root = view != nullptr ? view->GetDynamicTileRoot() : nullptr;
    engine::GameObject* copy =
        gameObject()->world().Instantiate(*templ, transform()->Position(), templ->transform()->LocalRotation(), root);
    // Sets the world position once the copy is under the root, so the root's own placement cannot
    // shift the glow away from the tile.
    if (root != nullptr) copy->transform()->SetPosition(transform()->Position());
    spikeGlow = copy->GetComponent<ISpikeGlow>();
    if (ISpikeGlow* glow = spikeGlow.Get()) {
        glow->Initialize(isInEditor);
    } else {
        Logger::LogError("Tile: the spike glow template \"" + ref.Path() + "\" has no SpikeGlow");
    }
}

void Tile::InitCheckpoint() {
    // The marker is always rebuilt from the template rather than reused, so an activation from
    // before does not carry over.
    if (Checkpoint* old = checkpoint.Get()) Discard(old->gameObject());
    checkpoint.Reset();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    engine::GameObject* templ = registry != nullptr ? registry->checkpointPrefab.Get() : nullptr;
    if (templ == nullptr) return;
    engine::GameObject* copy = gameObject()->world().Instantiate(*templ, transform());
    copy->transform()->SetAsLastSibling();
    copy->transform()->SetLocalPosition(engine::Vector3::Zero());
    copy->transform()->SetLocalScale(engine::Vector3::One());
    checkpoint = copy->GetComponent<Checkpoint>();
}

void Tile::AddMeshColliderAllMeshRendererComponenets(bool /*convex*/, bool /*isTrigger*/) {}

void Tile::AddRigidbody() {}

// ---- look

void Tile::Colorize(bool visible) {
    engine::MeshRenderer* glow = glowMeshRenderer.Get();
    if (glow == nullptr) return;
    SetMeshVisible(glowMeshBatchable.Get(), glow, visible);
    // The swap needs both cylinders. With only the plain one, hiding it would leave a lit tile
    // without a column, so it stays visible.
    if (cylinderToGrow && glowCylinderToGrow) {
        SetMeshVisible(cylinderMeshBatchable.Get(), cylinderMeshRenderer.Get(), !visible);
        SetMeshVisible(glowCylinderMeshBatchable.Get(), glowCylinderMeshRenderer.Get(), visible);
    }
}

engine::Vector3 Tile::CylinderLocalScale() const {
    engine::GameObject* cylinder = cylinderToGrow.Get();
    return cylinder != nullptr ? cylinder->transform()->LocalScale() : engine::Vector3::Zero();
}

void Tile::SetCylinderLocalScale(const engine::Vector3& scale) {
    if (engine::GameObject* cylinder = cylinderToGrow.Get()) cylinder->transform()->SetLocalScale(scale);
    // The glowing copy follows every scale change, so that lighting the tile swaps the material
    // look without changing the column's shape.
    if (engine::GameObject* copy = glowCylinderToGrow.Get()) copy->transform()->SetLocalScale(scale);
}

void Tile::SetCylinderSize(const engine::Vector2& size) {
    if (!cylinderToGrow) return;
    // size is (width, height): {2, 5} becomes the scale (2, 2, 5), and SetGlowPosition then puts
    // the glow at local y -5.
    SetCylinderLocalScale({size.x, size.x, size.y});
    // Remembered only here. GrowCoroutine goes through SetCylinderLocalScale instead, which is why
    // Revert can undo a growth.
    originalCylinderSize = size;
    SetGlowPosition();
}

void Tile::SetGlowPosition() {
    IBelowPlatformGlow* glow = belowPlatformGlow.Get();
    if (glow == nullptr) return;
    // Reads the cylinder's present scale, so it has to run after the scale is written. Without a
    // cylinder the scale reads as zero and the glow sits at the tile's origin.
    glow->transform()->SetLocalPosition({0.0f, -CylinderLocalScale().z, 0.0f});
}

// ---- animations

bool Tile::IsAnimating() const {
    const engine::RoutineScheduler& routines = gameObject()->world().Routines();
    return routines.IsRunning(moveRoutine) || routines.IsRunning(growRoutine) || routines.IsRunning(fallRoutine);
}

void Tile::StopAnimations() {
    StopCoroutine(moveRoutine);
    StopCoroutine(growRoutine);
    StopCoroutine(fallRoutine);
    moveRoutine = {};
    growRoutine = {};
    fallRoutine = {};
}

void Tile::MoveTo(int32_t offset) {
    ILevelView* view = Level();
    if (view == nullptr || !data) return;
    const Position& p = data->position;
    // The target is counted from the cell in data, not from where the tile is now. For a tile of
    // index 4, MoveTo(1) called twice aims at index 5 both times, and MoveTo(0) brings it back to
    // its own cell.
    const engine::Vector3 target =
        view->GetWorldCoordsForPosition(Position(p.index + offset, p.height, p.layer)).position;
    if (!gameObject()->ActiveInHierarchy()) return;
    // While a slide runs, the tile may just be passing the target on its way elsewhere, so the
    // shortcut applies only when none is running.
    if (!gameObject()->world().Routines().IsRunning(moveRoutine) && StandsAt(target)) {
        // A slide onto the spot the tile already holds would only write that spot again.
        return;
    }
    // Two slides would overwrite each other's position every frame. The new one starts from
    // wherever the old one had brought the tile.
    StopCoroutine(moveRoutine);
    moveRoutine = StartCoroutine(MoveToCoroutine(target));
}

bool Tile::StandsAt(const engine::Vector3& world) const {
    const engine::Transform* t = transform();
    const engine::Transform* parent = t->Parent();
    // Both the world position and the local one that placing the tile there would store.
    const engine::Vector3 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    // Rounding through the parent can make one of the two match while the other differs; only when
    // both match would a slide truly change nothing.
    return t->LocalPosition() == local && t->Position() == world;
}

// target is taken by value because the routine outlives the call to MoveTo, whose local variable a
// reference would point to.
engine::Routine Tile::MoveToCoroutine(engine::Vector3 target) {
    const double startTime = engine::Time::TimeAsDouble();
    const engine::Vector3 start = transform()->Position();
    while (true) {
        // The subtraction is done in double and only the small result is narrowed, so long play
        // times do not coarsen the motion. After 0.03 s of the 0.12 s, t is 0.25.
        const float t = static_cast<float>((engine::Time::TimeAsDouble() - startTime) / kMoveDuration);
        if (t >= 1.0f) break;
        transform()->SetPosition(engine::Vector3::Lerp(start, target, t));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing t = 1, so the exact target is written here, however long the
    // last frame took.
    transform()->SetPosition(target);
}

void Tile::Grow(float offset, bool moveInsteadOfGrow) {
    if (!gameObject()->ActiveInHierarchy()) return;
    // Growth is relative to the present state: one cut short keeps what it had reached, and the
    // new offset is added to that.
    StopCoroutine(growRoutine);
    growRoutine = StartCoroutine(GrowCoroutine(offset, moveInsteadOfGrow));
}

engine::Routine Tile::GrowCoroutine(float offset, bool moveInsteadOfGrow) {
    // A tile without a cylinder does not rise at all, not even with moveInsteadOfGrow.
    if (!cylinderToGrow) co_return;
    const double startTime = engine::Time::TimeAsDouble();
    const engine::Vector3 p0 = transform()->LocalPosition();
    const engine::Vector3 s0 = CylinderLocalScale();
    while (true) {
        const float t = static_cast<float>((engine::Time::TimeAsDouble() - startTime) / kGrowDuration);
        if (t >= 1.0f) break;
        // With offset 2, after 0.06 s, d is 1: the tile stands 1 higher and the column is 1
        // longer, so its bottom stays in place. With moveInsteadOfGrow the length is unchanged and
        // the bottom rises too.
        const float d = offset * t;
        transform()->SetLocalPosition(p0 + engine::Vector3(0.0f, d, 0.0f));
        if (!moveInsteadOfGrow) SetCylinderLocalScale(s0 + engine::Vector3(0.0f, 0.0f, d));
        SetGlowPosition();
        co_await engine::NextFrame();
    }
    // Computed from the starting values like each frame before it, so no rounding builds up and
    // the full offset is reached exactly.
    transform()->SetLocalPosition(p0 + engine::Vector3(0.0f, offset, 0.0f));
    if (!moveInsteadOfGrow) SetCylinderLocalScale(s0 + engine::Vector3(0.0f, 0.0f, offset));
    SetGlowPosition();
}

void Tile::FallDown(float maxDelay) {
    StopCoroutine(fallRoutine);
    fallRoutine = StartCoroutine(FallDownCoroutine(maxDelay));
}

engine::Routine Tile::FallDownCoroutine(float maxDelay) {
    // A negative maxDelay counts as zero, which keeps the range from running backwards.
    co_await engine::WaitForSeconds(engine::Random::Range(0.0f, std::max(0.0f, maxDelay)));
    const double startTime = engine::Time::TimeAsDouble();
    // Read only after the delay, so the fall starts from where a slide or growth has brought the
    // tile in the meantime.
    const engine::Vector3 start = transform()->LocalPosition();
    while (true) {
        const float f = static_cast<float>((engine::Time::TimeAsDouble() - startTime) / kFallDuration);
        if (f >= 1.0f) break;
        // The drop grows with the square of time, like a free fall: halfway through, at f = 0.5,
        // it is 750 * 0.25 = 187.5 units.
        transform()->SetLocalPosition(start - engine::Vector3(0.0f, kFallDistance * f * f, 0.0f));
        co_await engine::NextFrame();
    }
}

// ---- run events

void Tile::DoPickup() {
    Pickup* p = pickup.Get();
    if (p == nullptr) return;
    p->DoPickup();
    // Only one taken pickup is kept, so an earlier one is discarded before its handle is
    // overwritten.
    if (Pickup* earlier = pickedUpPickup.Get(); earlier != nullptr && earlier != p) Discard(earlier->gameObject());
    pickedUpPickup = p;
    // With the handle empty, a second DoPickup does nothing, and the next InitPickup builds a new
    // object instead of reusing the taken one.
    pickup.Reset();
}

void Tile::ActivateCheckpoint() {
    Logger::Log("Checkpoint tile activated");
    Colorize(true);
    if (Checkpoint* marker = checkpoint.Get()) marker->Activate();
}

void Tile::Revert(ILevelView* levelView) {
    // A move or growth still running would otherwise carry on from the restored placement and
    // leave the tile out of its cell.
    StopAnimations();
    if (Pickup* taken = pickedUpPickup.Get()) Discard(taken->gameObject());
    pickedUpPickup.Reset();
    // Position and size must be back before Initialize, which places a new pickup at the tile's
    // position and records the local position again.
    transform()->SetLocalPosition(originalLocalPosition);
    SetCylinderSize(originalCylinderSize);
    Initialize(levelView, isInEditor);
}

Pickup* Tile::PickedUpPickup() const { return pickedUpPickup.Get(); }
Checkpoint* Tile::CheckpointMarker() const { return checkpoint.Get(); }
ISpikeGlow* Tile::SpikeGlowObject() const { return spikeGlow.Get(); }

// ---- editor

void Tile::UpdateEditorIndicator() {
    if (!isInEditor) return;
    InitPickup();
    if (!data || data->type != TileType::VerticalGrowing) return;
    const int32_t g = data->growingTileData.growHeight;
    // A growHeight of 3 reads "GROW 3", -3 reads "SHRINK 3" and 0 reads "ZERO".
    const std::string label = g < 0 ? "SHRINK " + std::to_string(-g) : g > 0 ? "GROW " + std::to_string(g) : "ZERO";
    // The editor's 2D markers (images) are not modelled; every label among the markers
    // shows the growth.
    for (const auto& marker : onlyInEditor) {
        engine::GameObject* go = marker.Get();
        if (go == nullptr) continue;
        if (auto* text = go->GetComponent<engine::TextMesh>()) text->text = label;
    }
}

// ---- order and disabling

int Tile::CompareTo(const Tile& other) const {
    // A tile without data compares as equal to any other, since there is no cell to order by.
    if (!data || !other.data) return 0;
    const Position& a = data->position;
    const Position& b = other.data->position;
    // Index decides before height, so index 3, height 9 comes before index 4, height 0. The layer
    // is not compared: tiles that differ only in layer give 0.
    if (a.index != b.index) return a.index < b.index ? -1 : 1;
    if (a.height != b.height) return a.height < b.height ? -1 : 1;
    return 0;
}

int Tile::CompareTo(const engine::Object* obj) const {
    const Tile* other = dynamic_cast<const Tile*>(obj);
    // The cast gives null both for a null object and for one that is not a Tile; either is logged
    // and compares as equal.
    if (other == nullptr) {
        Logger::LogError("Hibás típus");
        return 0;
    }
    return CompareTo(*other);
}

void Tile::OnDisable() {
    for (const auto& handle : stuffToDestroy) {
        if (engine::GameObject* go = handle.Get()) go->SetActive(false);
    }
    // The objects are only switched off, not destroyed. Dropping the handles keeps the tile's next
    // use from switching off objects that belonged to this one.
    stuffToDestroy.clear();
    if (segment) segment->SwitchOffEnvironmentItems();
}

}  // namespace tilehop
