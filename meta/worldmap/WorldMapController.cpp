/*
 * Builds the level platforms along one spline, moves the camera along another and decides which
 * road blocks stand. SetWorldMapState is the entry point: showing starts Enabling, which prepares
 * platforms, model and camera, and a second routine for the road blocks; hiding stops the routines
 * and drops the model but keeps the platforms. positionOnSpline, a distance along the camera
 * spline, is the shared state: scrolling, the run-out after a drag and lock bursts change it, and
 * UpdateCamera turns it into a camera position. Platforms report back through PlatformClicked and
 * the static OnBoom event.
 */
#include "meta/worldmap/WorldMapController.h"

#include <algorithm>
#include <cmath>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/menu/MenuBackground.h"
#include "meta/worldmap/PlatformCoin.h"
#include "meta/worldmap/RoadBlock.h"
#include "visuals/batching/BatchingUtility.h"
#include "visuals/effects/PostRenderEffect.h"

namespace tilehop {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kCameraEase = 0.97f;
}  // namespace

void WorldMapController::Reflect(engine::FieldVisitor& v) {
    v.Field("unlockBlockers", unlockBlockers);
    v.Field("splineForPaltformCoins", splineForPaltformCoins);
    v.Field("splineForPath", splineForPath);
    v.Field("platformPrefab", platformPrefab);
    v.Field("tangentGap", tangentGap);
    v.Field("splineForCam", splineForCam);
    v.Field("camera", camera);
    v.Field("offsetForCamera", offsetForCamera);
    v.Field("turnOnSpline", turnOnSpline);
    v.Field("elasticFalloff", elasticFalloff);
    v.Field("dragSens", dragSens);
    v.Field("positionOnSpline", positionOnSpline);
    v.Field("maxPositionOnSpline", maxPositionOnSpline);
    v.Field("blobOffset", blobOffset);
    v.Field("scale", scale);
    v.Field("offsetForPercent", offsetForPercent);
    v.Field("light", light);
    v.Field("audioListenerTarget", audioListenerTarget);
}

void WorldMapController::Awake() {
    // Taps stay off until SetWorldMapState shows the map.
    PlatformCoin::interactable = false;
    // A model source that is already set is kept.
    if (!characterModel) characterModel = std::make_unique<BallTemplateCharacterModel>();
}

// Enabling calls this as well, because hiding the map removes the handler; the flag prevents a
// second registration, which would handle each burst twice.
void WorldMapController::OnEnable() {
    if (boomHooked) return;
    // The event is static and can outlive this controller, so the handler holds a handle and does
    // nothing once the controller is gone.
    engine::Handle<WorldMapController> self(this);
    boomToken = PlatformCoin::OnBoom.Add([self](PlatformCoin& platform) {
        if (WorldMapController* map = self.Get()) map->OnBoom(platform);
    });
    boomHooked = true;
}

void WorldMapController::OnDisable() { RemoveBoomHandler(); }

void WorldMapController::RemoveBoomHandler() {
    if (!boomHooked) return;
    PlatformCoin::OnBoom.Remove(boomToken);
    boomHooked = false;
}

void WorldMapController::LateUpdate() { UpdateCamera(true); }

// The layer is set object by object, so the whole tree is walked.
void WorldMapController::SetLayerRecursive(engine::GameObject* object, int layer) {
    if (object == nullptr) return;
    object->SetLayer(layer);
    engine::Transform* t = object->transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerRecursive(t->GetChild(i)->gameObject(), layer);
}

// Spline points are local to the spline's transform; callers get world space.
engine::Vector3 WorldMapController::SplinePoint(const platform::SplineComponent& spline, float distance) const {
    return spline.transform()->TransformPoint(spline.GetSpline().GetPointAtDistance(distance));
}

// Samples the camera spline from its start and returns the distance of the closest sample, or 0
// while the spline is missing or not initialised. On a tie the earlier sample wins.
float WorldMapController::NearestCameraDistance(const engine::Vector3& world) const {
    const platform::SplineComponent* spline = splineForCam.Get();
    if (spline == nullptr || !spline->IsInitialized()) return 0.0f;
    const float length = spline->GetSpline().Length();
    // Caps the work at about 2000 samples: length 400 gives a step of 0.2, while length 50 would
    // give 0.025 and is raised to 0.05.
    const float step = std::max(0.05f, length / 2000.0f);
    float best = 0.0f;
    float bestSqr = (SplinePoint(*spline, 0.0f) - world).SqrMagnitude();
    for (float d = step; d <= length; d += step) {
        const float sqr = (SplinePoint(*spline, d) - world).SqrMagnitude();
        if (sqr < bestSqr) {
            bestSqr = sqr;
            best = d;
        }
    }
    return best;
}

void WorldMapController::SetWorldMapState(bool shown) {
    if (shown) {
        // LockDestruct's waiting bursts and the run-out loop test this flag.
        active = true;
        // Stays false until the last line of Enabling, when platforms and camera are ready.
        enabled = false;
        StartEnabling();
        PlatformCoin::interactable = true;
        StartCoroutine(BlockersAfterTwoFrames());
        if (MenuBackground* background = MenuBackground::Instance()) background->DeActivate();
        return;
    }
    active = false;
    enabled = false;
    PlatformCoin::interactable = false;
    if (MenuBackground* background = MenuBackground::Instance()) background->Activate();
    // Ends a show that is still in progress; otherwise Enabling could resume later and turn the
    // camera and light on again.
    StopAllCoroutines();
    RemoveBoomHandler();
    if (engine::Light* l = light.Get()) l->SetEnabled(false);
    if (engine::Camera* c = camera.Get()) c->gameObject()->SetActive(false);
    PostRenderEffect::RefreshNormalEffect();
    // The next show makes a new model, so a change of the used character is picked up.
    if (engine::GameObject* model = blob.Get()) engine::Destroy(model);
    blob = {};
    engine::ShaderGlobals::DisableKeyword(kWorldMapKeyword);
}

void WorldMapController::StartEnabling() {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(Enabling());
}

engine::Routine WorldMapController::BlockersAfterTwoFrames() {
    co_await engine::WaitForFrames(2);
    SetupUnlockBlockers();
}

engine::Routine WorldMapController::Enabling() {
    // Platforms are built on the first show and reused afterwards, until DestroyPlatforms empties
    // the list.
    if (platforms.empty()) {
        co_await engine::NextFrame();
        BuildPlatformCoins();
    }
    OnEnable();
    if (engine::Camera* c = camera.Get()) c->gameObject()->SetActive(true);
    if (engine::Light* l = light.Get()) l->SetEnabled(true);
    // A repeated show replaces the model instead of adding a second one. If no new model can be
    // made, blob stays empty and PlatformClicked skips it.
    if (engine::GameObject* old = blob.Get()) engine::Destroy(old);
    blob = {};
    if (engine::GameObject* model = characterModel ? characterModel->MakeModel(transform()) : nullptr) {
        SetLayerRecursive(model, gameObject()->Layer());
        model->transform()->SetLocalScale({scale, scale, scale});
        model->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 45.0f));
        blob = engine::Handle<engine::GameObject>(model);
    }

    SaveManager* save = SaveManager::Instance();
    // Without a save the pair stays 0, 0, which is the tutorial.
    int32_t lastPack = 0, lastLevel = 0;
    if (save != nullptr) save->GetLastPlayedStage(lastPack, lastLevel);
    PlatformCoin* last = nullptr;
    for (const auto& handle : platforms) {
        PlatformCoin* p = handle.Get();
        if (p != nullptr && p->levelPackNumber == lastPack && p->levelNumber == lastLevel) last = p;
    }
    // Starts the camera 6 units short of the point nearest the last played platform: a nearest
    // distance of 40 gives 34. With no matching platform the world's origin is used.
    positionOnSpline =
        NearestCameraDistance(last != nullptr ? last->transform()->Position() : engine::Vector3{}) - 6.0f;
    UpdateAllPlatforms();
    // Must follow the status pass, which deselects every platform. Click acts a frame later and,
    // if the level is unlocked, moves the model onto it.
    if (last != nullptr) {
        last->Deselect();
        last->Click();
    }
    // Jumps straight to the new place, so the map does not open with a long glide.
    UpdateCamera(false);
    enabled = true;
}

// Lays out all packs in one row. n runs on across packs and serves as the name, the printed number
// and the place on the spline: with one level in pack 0, level 2 of pack 1 is number 3 and sits at
// three times tangentGap.
void WorldMapController::BuildPlatformCoins() {
    const PrefabDatabase* registry = PrefabDatabase::Instance();
    engine::GameObject* prefab = platformPrefab.Get();
    platform::SplineComponent* along = splineForPaltformCoins.Get();
    if (registry == nullptr || prefab == nullptr || along == nullptr) {
        Logger::LogError("WorldMapController: no level registry, platform template or platform spline");
        return;
    }
    if (!along->IsInitialized()) along->Refresh();
    engine::GameObject* root = gameObject()->world().CreateGameObject("Platforms");
    root->transform()->SetParent(transform(), false);
    root->SetLayer(gameObject()->Layer());
    platform::SplineComponent* path = splineForPath.Get();
    int32_t n = 0;
    for (int32_t pack = 0; pack < registry->LevelPackCount(); ++pack) {
        const auto& resources = registry->levelPacks[static_cast<size_t>(pack)].levelResources;
        for (int32_t level = 0; level < static_cast<int32_t>(resources.size()); ++level) {
            engine::GameObject* made = engine::Instantiate(*prefab, root->transform());
            made->transform()->SetPosition(SplinePoint(*along, tangentGap * static_cast<float>(n)));
            made->SetName("Platform " + std::to_string(n));
            PlatformCoin* coin = made->GetComponent<PlatformCoin>();
            if (coin == nullptr) {
                Logger::LogError("WorldMapController: the platform template has no PlatformCoin");
                engine::Destroy(made);
                return;
            }
            // Recorded after the platform has been moved, because Deselect puts the label back at
            // exactly this world position.
            if (engine::Transform* label = coin->LabelRoot()) coin->originalPos = label->Position();
            coin->levelResource = resources[static_cast<size_t>(level)];
            coin->levelPackNumber = pack;
            coin->levelNumber = level;
            coin->controller = engine::Handle<WorldMapController>(this);
            if (engine::TextMesh* index = coin->levelIndexText.Get()) index->text = std::to_string(n);
            if (path != nullptr) {
                platform::SplineControlPoint point;
                // The path gets one point per platform, converted to its own local space, so it
                // runs through the platforms wherever its object stands.
                point.position = path->transform()->InverseTransformPoint(made->transform()->Position());
                path->GetSpline().Append(point);
            }
            platforms.emplace_back(coin);
            ++n;
        }
    }
    // One refresh after the last point covers all the appended ones.
    if (path != nullptr) path->Refresh();
    BatchingUtility::Combine(root, false);
    UpdateCamera(false);
}

void WorldMapController::DestroyPlatforms() {
    for (const auto& handle : platforms) {
        if (PlatformCoin* p = handle.Get()) engine::Destroy(p->gameObject());
    }
    platforms.clear();
    // Without this the next build would append its points behind the old ones.
    if (platform::SplineComponent* path = splineForPath.Get()) path->GetSpline().Clear();
}

void WorldMapController::UpdateAllPlatforms() {
    // The counter is static, so it is reset before the pass to give the first burst the shortest
    // delay, and again after it so that a single later UpdateStatus also starts from zero.
    PlatformCoin::unlockIndex = 0;
    for (const auto& handle : platforms) {
        if (PlatformCoin* p = handle.Get()) p->UpdateStatus();
    }
    PlatformCoin::unlockIndex = 0;
}

// Places the camera for the current positionOnSpline; with lerp it closes only part of the gap, so
// it has to be called repeatedly to arrive.
void WorldMapController::UpdateCamera(bool lerp) {
    engine::Camera* cam = camera.Get();
    platform::SplineComponent* spline = splineForCam.Get();
    if (cam == nullptr || spline == nullptr) return;
    if (!spline->IsInitialized()) spline->Refresh();
    engine::Transform* t = cam->transform();
    if (turnOnSpline) {
        const engine::Vector3 tangent = spline->GetSpline().GetTangentAtDistance(positionOnSpline);
        engine::Vector3 euler = t->EulerAngles();
        // Only the heading follows the spline; pitch and roll keep their values. A tangent along
        // +z gives 0 degrees, one along +x gives 90.
        euler.y = std::atan2(tangent.x, tangent.z) * kRadToDeg;
        t->SetRotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
    }
    const engine::Vector3 target = SplinePoint(*spline, positionOnSpline) + offsetForCamera;
    // Each eased call keeps 97 % of the remaining gap: 10 units become 9.7, and about 0.5 are left
    // after 100 calls. The rate therefore depends on calls, not on seconds.
    t->SetPosition(lerp ? target + (t->Position() - target) * kCameraEase : target);
}

void WorldMapController::OnScroll(float dy) {
    positionOnSpline = std::min(positionOnSpline + dy * dragSens, maxPositionOnSpline);
    // No easing here, so the map stays with the pointer while it is dragged.
    UpdateCamera(false);
}

// A run-out left from an earlier drag would otherwise keep moving the map against the new one.
void WorldMapController::OnBeginDrag() { StopAllCoroutines(); }

void WorldMapController::OnEndDrag(float dy) {
    if (gameObject()->ActiveInHierarchy()) StartCoroutine(ElasticRunOut(dy));
}

// Lets the map coast after a drag, one step per frame, until the speed falls to 1 or below or the
// map is hidden. elasticFalloff has to be below 1 for the speed to die down: at 0.9, a speed of 10
// lasts 22 frames.
engine::Routine WorldMapController::ElasticRunOut(float speed) {
    const platform::SplineComponent* along = splineForPaltformCoins.Get();
    while (std::fabs(speed) > 1.0f && active) {
        // Kept between 0 and the smaller of the configured maximum and the platform spline's
        // length.
        positionOnSpline = std::max(0.0f, positionOnSpline + speed * dragSens);
        positionOnSpline = std::min(positionOnSpline, maxPositionOnSpline);
        if (along != nullptr) positionOnSpline = std::min(positionOnSpline, along->GetSpline().Length());
        speed *= elasticFalloff;
        UpdateCamera(false);
        co_await engine::NextFrame();
    }
}

void WorldMapController::OnBoom(PlatformCoin& platform) {
    // Aims 4 units short of the platform whose lock burst. The call below takes a single eased
    // step; LateUpdate supplies the following ones.
    positionOnSpline = NearestCameraDistance(platform.transform()->Position()) - 4.0f;
    UpdateCamera(true);
}

void WorldMapController::PlatformClicked(PlatformCoin& platform) {
    if (engine::GameObject* model = blob.Get()) {
        // False keeps the model's local scale and rotation instead of its world pose, so it sits
        // the same way on whichever platform is chosen.
        model->transform()->SetParent(platform.transform(), false);
        model->transform()->SetLocalPosition(blobOffset);
    }
    // Stores the index that SelectedPlatform reads; a platform missing from the list leaves the
    // old index in place.
    for (size_t i = 0; i < platforms.size(); ++i) {
        if (platforms[i].Get() == &platform) blobIndex = static_cast<int32_t>(i);
    }
}

PlatformCoin* WorldMapController::SelectedPlatform() const {
    // The index can outlast the list it was taken from, for example after DestroyPlatforms, so it
    // is checked before use.
    if (blobIndex < 0 || static_cast<size_t>(blobIndex) >= platforms.size()) return nullptr;
    return platforms[static_cast<size_t>(blobIndex)].Get();
}

// The pointer refers into unlockBlockers; SetupUnlockBlockers sorts that list, after which it may
// show a different road block.
const UnlockBlockerCondition* WorldMapController::BlockerOf(int32_t pack, int32_t level) const {
    for (const UnlockBlockerCondition& b : unlockBlockers) {
        if (b.packNumber == pack && b.levelNumber == level) return &b;
    }
    return nullptr;
}

// A failed test clears the flag, but a passed one does not set it again, so a single unmet
// condition keeps the road closed whatever the order.
void WorldMapController::TestUnlockConditionMoreCoinThan(int32_t pack, int32_t level, UnlockReturn& ret) {
    SaveManager* save = SaveManager::Instance();
    if (save != nullptr && save->IsLevelUnlcokked(pack, level)) {
        ret.why = "UNLOCKED";
    } else {
        ret.unlocked = false;
        ret.why = kBlockedNotMet;
    }
}

// Leaves the result as it is, which starts out unlocked.
void WorldMapController::TestUnlockConditionTrue(int32_t, int32_t, UnlockReturn&) {}

// Done means either recorded as opened or finished at 100 percent; without a save nothing counts
// as done.
bool WorldMapController::IsAlreadyDone(const UnlockBlockerCondition& blocker) const {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return false;
    return save->IsUnlockBlockerConditionCompleted(blocker.packNumber, blocker.levelNumber) ||
           save->Is100Percent(blocker.packNumber, blocker.levelNumber);
}

bool WorldMapController::IsUnlockedNow(UnlockBlockerCondition& blocker) {
    // Starts unlocked, so an empty condition list opens the road. An unknown name is logged and
    // skipped and does not block it.
    UnlockReturn result;
    for (const std::string& condition : blocker.unlockConditions) {
        if (condition == "MoreCoinThan") {
            TestUnlockConditionMoreCoinThan(blocker.packNumber, blocker.levelNumber, result);
        } else if (condition == "True") {
            TestUnlockConditionTrue(blocker.packNumber, blocker.levelNumber, result);
        } else {
            Logger::LogError("WorldMapController: the road block condition \"" + condition + "\" is unknown; skipped");
        }
    }
    if (engine::Animator* animator = blocker.unlockGameObject.Get()) {
        // Hands the reason to the object that takes the tap; with several conditions it is the
        // last one written.
        if (RoadBlock* road = animator->gameObject()->GetComponent<RoadBlock>()) road->why = result.why;
    }
    blocker.ret = result;
    return result.unlocked;
}

// Opens at most one road block per pass and leaves at most one other standing; the rest are
// hidden. With A done, B and C both met and D not met, A is hidden, B plays its unlock animation,
// C stands idle although its conditions hold, and D is hidden.
void WorldMapController::SetupUnlockBlockers() {
    // Order decides which one opens and which one stands; the stable sort keeps the list order for
    // equal stages.
    std::stable_sort(unlockBlockers.begin(), unlockBlockers.end());
    bool displayed = false;
    bool unlockedNow = false;
    SaveManager* save = SaveManager::Instance();
    for (size_t i = 0; i < unlockBlockers.size(); ++i) {
        UnlockBlockerCondition& b = unlockBlockers[i];
        // The flags describe this pass only, so the last pass is wiped first.
        b.isDisplay = b.isAlready = b.isNow = false;
        engine::Animator* animator = b.unlockGameObject.Get();
        engine::GameObject* object = animator != nullptr ? animator->gameObject() : nullptr;
        if (IsAlreadyDone(b)) {
            b.isAlready = true;
            if (object != nullptr) object->SetActive(false);
            continue;
        }
        const bool now = IsUnlockedNow(b);
        if (now && !unlockedNow) {
            b.isNow = true;
            if (object != nullptr) object->SetActive(true);
            if (animator != nullptr) animator->Play(b.animUnlocked, 0);
            // Recorded as soon as the animation starts, so the next pass finds it done and hides
            // it.
            if (save != nullptr) {
                save->SetUnlockBlockerConditionCompleted(b.packNumber, b.levelNumber);
                Logger::Log("<color=green>Next Save coming from: WorldMapController</color>");
                save->Save(SaveDataType::WorldMapSaveData, false);
            }
            unlockedNow = true;
        } else if (!displayed) {
            b.isDisplay = true;
            // An index into the sorted list, valid until its order changes.
            locking = static_cast<int32_t>(i);
            if (object != nullptr) object->SetActive(true);
            if (animator != nullptr) animator->Play(b.animIdle, 0);
            displayed = true;
        } else if (object != nullptr) {
            object->SetActive(false);
        }
    }
}

}  // namespace tilehop
