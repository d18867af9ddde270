/*
 * Carries ad requests from the screens to ChuShiHua and brings a rewarded video's outcome back to
 * the caller. ShowRewardVideo moves the caller's callback and owner into pending_; RewardEarned
 * then starts a delayed routine that ends in OnRewardVideoResult, while RewardVideoAbandoned drops
 * the request. Banners and interstitials are passed on without any state here.
 */
#include "meta/ads/AdvertManager.h"

#include <utility>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/ads/ChuShiHua.h"

namespace tilehop {

AdvertManager* AdvertManager::Instance() {
    if (AdvertManager* cached = instance_.Get()) return cached;
    std::lock_guard<std::mutex> guard(lock_);
    // Looked up again under the lock, because another caller may have created the object while
    // this one waited.
    if (AdvertManager* cached = instance_.Get()) return cached;
    if (!engine::World::HasCurrent()) {
        Logger::LogError("AdvertManager: there is no world to hold the ad object");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    engine::GameObject* go = world.Find(kObjectName);
    if (go == nullptr) go = world.CreateGameObject(kObjectName);
    AdvertManager* manager = go->GetComponent<AdvertManager>();
    if (manager == nullptr) manager = go->AddComponent<AdvertManager>();
    world.DontDestroyOnLoad(go);
    instance_ = manager;
    return manager;
}

void AdvertManager::OnDestroy() {
    pending_ = Request{};
    std::lock_guard<std::mutex> guard(lock_);
    // Clears the shared handle only if it refers to this component, so destroying a second one
    // leaves the registered one in place.
    if (instance_.Get() == this) instance_.Reset();
}

void AdvertManager::Initialize() {
    Logger::Log("AdvertManager.Initialize");
    if (inited) return;
    inited = true;
    if (SaveManager* save = SaveManager::Instance()) save->initWatchAd();
}

void AdvertManager::ShowRewardVideo() {
    Logger::Log("AdvertManager.ShowRewardVideo");
    if (pending_.active) {
        Logger::LogWarning("AdvertManager: a rewarded video is already under way; this request is ignored");
        // The refused request's callback and owner are cleared too, so that they cannot be picked
        // up by the next accepted request.
        onRewardVideoResult = nullptr;
        rewardOwner.Reset();
        return;
    }
    // The request is filled in completely before the provider is asked, since RewardEarned and
    // RewardVideoAbandoned ignore reports while nothing is active.
    pending_.active = true;
    pending_.rewarded = false;
    pending_.id = nextRequest_++;
    pending_.callback = std::move(onRewardVideoResult);
    // Remembered separately because an owner destroyed later leaves an empty handle, which would
    // look the same as no owner at all.
    pending_.hasOwner = static_cast<bool>(rewardOwner);
    pending_.owner = rewardOwner;
    // A moved-from std::function has an unspecified value, so the field is emptied explicitly.
    onRewardVideoResult = nullptr;
    rewardOwner.Reset();
    Logger::Log("广告进入这里");
    Logger::Log("展示广告");
    if (ChuShiHua* setup = ChuShiHua::Instance()) {
        setup->ShowRewardedAd();
    } else {
        // Without this the request would stay active and block the ones after it.
        pending_ = Request{};
    }
}

void AdvertManager::OnRewardVideoResult(const std::string& result) {
    if (!pending_.active) return;
    Request request = std::move(pending_);
    // Cleared before the callback runs, so the callback may itself call ShowRewardVideo.
    pending_ = Request{};
    if (!request.callback) return;
    if (request.hasOwner && !request.owner) {
        Logger::Log("AdvertManager: the rewarded video's caller is gone; its reward is dropped");
        return;
    }
    request.callback(result == "true");
}

void AdvertManager::RewardEarned(engine::Component& host) {
    if (!pending_.active || pending_.rewarded) return;
    pending_.rewarded = true;
    host.StartCoroutine(TestRewardVideo(pending_.id));
}

void AdvertManager::RewardVideoAbandoned(const char* why) {
    // Once the reward is earned, a later failure or close report no longer cancels it.
    if (!pending_.active || pending_.rewarded) return;
    Logger::Log(std::string("AdvertManager: no reward (") + why + ")");
    pending_ = Request{};
}

// Holds the request's number rather than a pointer to the manager, which may be destroyed during
// the wait. If request 3 was already delivered and 4 is pending, the numbers differ and nothing is
// called; with none pending, PendingRequest gives 0, which no request uses as numbering starts at
// 1.
engine::Routine AdvertManager::TestRewardVideo(uint64_t request) {
    co_await engine::WaitForSecondsRealtime(kRewardDelaySeconds);
    Logger::Log("Test reward video ended closed", engine::Color{1.0f, 0.92f, 0.016f, 1.0f});
    AdvertManager* manager = CurrentInstance();
    if (manager != nullptr && manager->PendingRequest() == request) manager->OnRewardVideoResult("true");
}

void AdvertManager::BannerAd() {
    if (ChuShiHua* setup = ChuShiHua::Instance()) setup->ShowBanner();
}

void AdvertManager::PlaqueAd() {
    if (ChuShiHua* setup = ChuShiHua::Instance()) setup->ShowInterstitial();
}

}  // namespace tilehop
