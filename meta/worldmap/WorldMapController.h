#pragma once
// The world map: one platform per level of every level pack laid along a spline, a path
// spline through them, the used character standing on the selected platform, a camera moved
// along its own spline by drag (with an elastic run-out) and eased towards a platform whose
// lock has burst, and the road blocks between levels (at most one opens per showing).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "meta/worldmap/IWorldMapCharacterModel.h"
#include "meta/worldmap/UnlockBlockerCondition.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

class PlatformCoin;

class WorldMapController : public engine::Component {
    ENGINE_COMPONENT(WorldMapController)
  public:
    static constexpr const char* kWorldMapKeyword = "WORLD_MAP";
    static constexpr const char* kBlockedNotMet = "UNLOCK THE PREVIOUS LEVELS FIRST";
    // Whether the map is the shown panel.
    static inline bool active = false;

    std::vector<UnlockBlockerCondition> unlockBlockers;
    engine::Handle<platform::SplineComponent> splineForPaltformCoins;
    engine::Handle<platform::SplineComponent> splineForPath;
    engine::TemplateRef platformPrefab;
    float tangentGap = 1.0f;
    engine::Handle<platform::SplineComponent> splineForCam;
    engine::Handle<engine::Camera> camera;
    engine::Vector3 offsetForCamera{};
    bool turnOnSpline = true;
    float elasticFalloff = 0.9f;
    float dragSens = 0.1f;
    float positionOnSpline = 0.0f;
    float maxPositionOnSpline = 100.0f;
    std::vector<engine::Handle<PlatformCoin>> platforms;
    engine::Handle<engine::GameObject> blob;
    engine::Vector3 blobOffset{};
    float scale = 2.41f;
    int32_t blobIndex = 0;
    engine::Vector3 offsetForPercent{};
    engine::Handle<engine::Light> light;
    // The blocker displayed as the road block (index into unlockBlockers; -1 before any pass
    // displayed one).
    int32_t locking = -1;
    engine::Handle<engine::GameObject> audioListenerTarget;
    // Raised when a platform starts loading its level (the menu darkens).
    engine::Event<> onLevelLoading;

    void SetWorldMapState(bool shown);
    void PlatformClicked(PlatformCoin& platform);
    void OnBoom(PlatformCoin& platform);
    void OnScroll(float dy);
    void OnBeginDrag();
    void OnEndDrag(float dy);
    void UpdateCamera(bool lerp);
    void UpdateAllPlatforms();
    void BuildPlatformCoins();
    void DestroyPlatforms();
    void SetupUnlockBlockers();
    // Stops listening to lock bursts.
    void ClearSubscription() { RemoveBoomHandler(); }
    void StartEnabling();
    // The condition handlers a blocker can name.
    static void TestUnlockConditionMoreCoinThan(int32_t pack, int32_t level, UnlockReturn& ret);
    static void TestUnlockConditionTrue(int32_t pack, int32_t level, UnlockReturn& ret);
    bool IsAlreadyDone(const UnlockBlockerCondition& blocker) const;
    bool IsUnlockedNow(UnlockBlockerCondition& blocker);
    // Puts an object and all its descendants, depth first, on a layer.
    static void SetLayerRecursive(engine::GameObject* object, int layer);

    // The selected platform (null before one is selected).
    PlatformCoin* SelectedPlatform() const;
    // The blocker of a stage (null when the map has none there).
    const UnlockBlockerCondition* BlockerOf(int32_t pack, int32_t level) const;
    // The distance along the camera spline of its point nearest a world position.
    float NearestCameraDistance(const engine::Vector3& world) const;
    void SetCharacterModel(std::unique_ptr<IWorldMapCharacterModel> source) { characterModel = std::move(source); }
    // Whether the enabling routine has ended since the map was last shown.
    bool Enabled() const { return enabled; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    engine::Routine Enabling();
    engine::Routine BlockersAfterTwoFrames();
    engine::Routine ElasticRunOut(float speed);
    engine::Vector3 SplinePoint(const platform::SplineComponent& spline, float distance) const;
    void RemoveBoomHandler();

    std::unique_ptr<IWorldMapCharacterModel> characterModel;
    engine::EventToken boomToken{};
    bool boomHooked = false;
    bool enabled = false;
};

}  // namespace tilehop
