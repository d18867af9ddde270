/*
 * Drives the ad provider through load, show and report. A request from AdvertManager becomes a
 * Load call; when the provider answers with OnAdLoaded, the same kind is shown at once. Rewards
 * and rewarded-video failures go back to AdvertManager, while the other kinds' reports are mostly
 * just logged. Update passes time to the provider each frame, so a provider that works by Tick
 * depends on this component staying alive.
 */
#include "meta/ads/ChuShiHua.h"

#include <utility>

#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "meta/ads/AdSettings.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"

namespace tilehop {

using platform::AdKind;

// On a 1080 × 1920 screen the load size is 356 × 172 (356.4 and 172.8 cut down) and the place is
// {0, 1820, 1080, 100}. The two are independent: the strip is shown at full width whatever size
// was asked for.
ChuShiHua::BannerRequest ChuShiHua::BannerRequestFor(int screenWidth, int screenHeight) {
    BannerRequest request;
    request.width = static_cast<int>(static_cast<double>(screenWidth) * 0.33);
    request.height = static_cast<int>(static_cast<double>(screenHeight) * 0.09);
    request.place = {0, screenHeight - kBannerHeight, screenWidth, kBannerHeight};
    return request;
}

ChuShiHua::~ChuShiHua() = default;

ChuShiHua* ChuShiHua::Instance() {
    if (ChuShiHua* cached = instance_.Get()) return cached;
    std::lock_guard<std::mutex> guard(lock_);
    // Repeats the lookup under the lock, so that two callers arriving together do not both go on
    // to create the object.
    if (ChuShiHua* cached = instance_.Get()) return cached;
    if (!engine::World::HasCurrent()) {
        Logger::LogError("ChuShiHua: there is no world to hold the ad set-up object");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    engine::GameObject* go = world.Find(kObjectName);
    if (go == nullptr) go = world.CreateGameObject(kObjectName);
    ChuShiHua* setup = go->GetComponent<ChuShiHua>();
    if (setup == nullptr) setup = go->AddComponent<ChuShiHua>();
    world.DontDestroyOnLoad(go);
    instance_ = setup;
    return setup;
}

void ChuShiHua::OnDestroy() {
    // The provider reports to this object through a raw listener pointer, so it is released while
    // the component is still whole.
    provider_.reset();
    std::lock_guard<std::mutex> guard(lock_);
    if (instance_.Get() == this) instance_.Reset();
}

// Creates the provider on demand because a request can arrive before Start has run. The reference
// is good only until SetProvider or OnDestroy replaces or releases the provider.
platform::AdProvider& ChuShiHua::Provider() {
    if (!provider_) SetProvider(AdSettings::MakeProvider(AdSettings::Current()));
    return *provider_;
}

// Takes ownership and destroys the provider held before. Passing null leaves none, and the next
// Provider call makes one from AdSettings.
void ChuShiHua::SetProvider(std::unique_ptr<platform::AdProvider> provider) {
    provider_ = std::move(provider);
    if (!provider_) return;
    // The listener is set before any Initialize call, so reports made during initialisation
    // already arrive here.
    provider_->SetListener(this);
    Logger::Log(std::string("Ads: provider \"") + provider_->Name() + "\"");
    if (started_) provider_->Initialize(Varel::DebugMode::IsDebug());
}

void ChuShiHua::Start() {
    Logger::Log("ChuShiHua: ads start");
    started_ = true;
    Provider().Initialize(Varel::DebugMode::IsDebug());
    if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->StartService();
}

void ChuShiHua::Update() {
    // Uses unscaled time, so loads and countdowns go on while the game is paused at time scale 0.
    // It tests provider_ directly instead of calling Provider, so a frame update never creates
    // one.
    if (provider_) provider_->Tick(engine::Time::UnscaledDeltaTime());
}

// Only starts the load; the video is shown from OnAdLoaded.
void ChuShiHua::loadVideo() {
    Logger::Log("Developer loadVideo");
    Provider().Load(AdKind::RewardedVideo, {});
}

void ChuShiHua::loadBannerAd() {
    // The extras carry text, so the computed sizes are converted; the adaptive width is the same
    // number as the width.
    const BannerRequest request = BannerRequestFor(engine::Screen::Width(), engine::Screen::Height());
    Provider().Load(AdKind::Banner, {{"width", std::to_string(request.width)},
                                     {"height", std::to_string(request.height)},
                                     {"adaptiveWidth", std::to_string(request.width)},
                                     {"orientation", "portrait"}});
}

void ChuShiHua::loadInterstitialAd() {
    Provider().Load(AdKind::Interstitial, {{"UseRewardedVideoAsInterstitial", "0"}});
}

void ChuShiHua::removeBannerAd() { Provider().RemoveBanner(); }
void ChuShiHua::hideBannerAd() { Provider().HideBanner(); }
void ChuShiHua::reshowBannerAd() { Provider().ReshowBanner(); }

void ChuShiHua::HandleEarnedReward() {
    Logger::Log("发放奖励回调");
    // Passes this component as the host of the delayed reward routine, so the routine's life is
    // tied to this object and not to the screen that asked.
    if (AdvertManager* ads = AdvertManager::Instance()) ads->RewardEarned(*this);
}

void ChuShiHua::OnAdLoaded(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo:
            Logger::Log("Developer show video....");
            Provider().Show(AdKind::RewardedVideo, {});
            Logger::Log("Developer onRewardedVideoAdLoaded------");
            break;
        case AdKind::Interstitial:
            Provider().Show(AdKind::Interstitial, {});
            Logger::Log("Developer callback onInterstitialAdLoad :");
            break;
        case AdKind::Banner: {
            Logger::Log("Developer callback onAdLoad :");
            Logger::Log("Developer is banner ready....");
            // Worked out again from the present screen size, so a window resized between load and
            // show still gets its strip along the bottom edge.
            const BannerRequest request = BannerRequestFor(engine::Screen::Width(), engine::Screen::Height());
            Provider().Show(AdKind::Banner, request.place);
            Logger::Log("Developer checkAdStatus banner....");
            break;
        }
    }
}

void ChuShiHua::OnAdLoadFailed(AdKind kind, int code, const std::string& message) {
    const std::string detail = std::to_string(code) + "--msg:" + message;
    switch (kind) {
        case AdKind::RewardedVideo:
            Logger::Log("Developer onRewardedVideoAdLoadFail------:code" + std::to_string(code) +
                        "--message:" + message);
            // Uses CurrentInstance, not Instance: with no facade alive there is no pending request
            // to drop, and a failure should not create one.
            if (AdvertManager* ads = AdvertManager::CurrentInstance()) ads->RewardVideoAbandoned("load failed");
            break;
        case AdKind::Interstitial: Logger::Log("Developer callback onInterstitialAdLoadFail :--code:" + detail); break;
        case AdKind::Banner: Logger::Log("Developer callback onAdLoadFail : : --code:" + detail); break;
    }
}

// A rewarded video's failure also frees the pending request, so the next one is accepted. A banner
// that fails to show is passed over without a log line.
void ChuShiHua::OnAdShowFailed(AdKind kind, int code, const std::string& message) {
    if (kind == AdKind::RewardedVideo) {
        Logger::Log("Developer onRewardedVideoAdPlayFail------code:" + std::to_string(code) + "---message:" + message);
        if (AdvertManager* ads = AdvertManager::CurrentInstance()) ads->RewardVideoAbandoned("playback failed");
    } else if (kind == AdKind::Interstitial) {
        Logger::Log("Developer callback onInterstitialAdFailedToPlayVideo :--code:" + std::to_string(code) +
                    "--msg:" + message);
    }
}

void ChuShiHua::OnAdClosed(AdKind kind, bool rewarded) {
    if (kind == AdKind::RewardedVideo) {
        Logger::Log(std::string("Developer onRewardedVideoAdPlayClosed------isReward:") +
                    (rewarded ? "True" : "False") + "->");
        // A rewarded close needs nothing more here, since the reward itself arrives through
        // OnReward. An early close drops the request, and its callback is not called.
        if (!rewarded) {
            if (AdvertManager* ads = AdvertManager::CurrentInstance()) ads->RewardVideoAbandoned("closed early");
        }
    } else if (kind == AdKind::Interstitial) {
        Logger::Log("Developer callback onInterstitialAdClose :");
    }
}

void ChuShiHua::OnReward() {
    HandleEarnedReward();
    Logger::Log("Developer onReward------->");
}

void ChuShiHua::OnBannerCloseTapped() {
    // The provider only reports the tap; taking the banner down is decided here.
    removeBannerAd();
    Logger::Log("Developer callback onAdCloseButtonTapped :");
}

}  // namespace tilehop
