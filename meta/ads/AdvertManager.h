#pragma once
// The ad facade every screen calls: a rewarded video with a result callback, a banner at the
// bottom of the screen and an interstitial. The requests go to the ad set-up object
// (ChuShiHua), which talks to the ad provider.
//
// Rewarded video: the caller assigns onRewardVideoResult (and, when the callback reaches into
// an object that may be destroyed, rewardOwner), then calls ShowRewardVideo. The request
// takes both: the field is empty afterwards. When the provider reports the reward, the
// callback is called once, with true, 1 s of real time later (also at time scale 0); a video
// that fails to load or play or is closed early calls nothing. Only one request is under way
// at a time: ShowRewardVideo while one is pending is ignored (logged). A callback whose
// owner was destroyed is dropped.
//
// Instance finds the scene object named "AdvertManager" (adding the component when it lacks
// one) or creates it, under a lock; the object is kept across scene changes.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace tilehop {

class AdvertManager : public engine::Component {
    ENGINE_COMPONENT(AdvertManager)

  public:
    static constexpr const char* kObjectName = "AdvertManager";
    // Real seconds between the provider's reward and the callback.
    static constexpr double kRewardDelaySeconds = 1.0;

    bool inited = false;
    std::function<void(bool)> onRewardVideoResult;
    // Optional: the object the callback belongs to; when it is gone the reward is dropped.
    engine::Handle<engine::Object> rewardOwner;

    // Null only when there is no world to hold the object.
    static AdvertManager* Instance();
    static AdvertManager* CurrentInstance() { return instance_.Get(); }

    // Once per run of the program: counts the launch (SaveManager::initWatchAd). Later calls
    // only log.
    void Initialize();
    void ShowRewardVideo();
    // Delivers the pending request's result: calls its callback with (result == "true")
    // after clearing the request. Nothing without a pending request.
    void OnRewardVideoResult(const std::string& result);
    void BannerAd();
    void PlaqueAd();

    // The set-up object's side of the rewarded video.
    bool RewardPending() const { return pending_.active; }
    uint64_t PendingRequest() const { return pending_.active ? pending_.id : 0; }
    // The provider reported the reward of the pending request: the result follows after
    // kRewardDelaySeconds of real time (a routine on host, which outlives scene changes).
    void RewardEarned(engine::Component& host);
    // The video of the pending request failed or was closed before its end.
    void RewardVideoAbandoned(const char* why);

  protected:
    void OnDestroy() override;

  private:
    struct Request {
        bool active = false;
        bool rewarded = false;
        uint64_t id = 0;
        std::function<void(bool)> callback;
        engine::Handle<engine::Object> owner;
        bool hasOwner = false;
    };
    static engine::Routine TestRewardVideo(uint64_t request);

    Request pending_;
    uint64_t nextRequest_ = 1;

    static inline std::mutex lock_;
    static inline engine::Handle<AdvertManager> instance_;
};

}  // namespace tilehop
