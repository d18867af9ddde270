#pragma once
// The ad set-up object: owns the ad provider (chosen by AdSettings when first needed),
// issues its load and show requests, and receives its reports. When the engine starts it
// (after the call that created it has returned) it initialises the provider, with the
// provider's debug logging only in debug mode, and starts the analytics service.
//
// Rewarded video: load, then show once loaded; the provider's reward goes to the ad facade,
// which calls the caller's callback 1 s of real time later by a routine on this object.
// Banner: a strip of 100 pixels along the bottom edge of the screen, loaded again by every
// request; its close cross removes it. Interstitial: shown as soon as it has loaded.
//
// Instance finds the scene object named "ChuShiHua" or creates it, under a lock; the object
// is kept across scene changes.
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "platform/ads/AdProvider.h"

namespace tilehop {

class ChuShiHua : public engine::Component, public platform::IAdListener {
    ENGINE_COMPONENT(ChuShiHua)

  public:
    static constexpr const char* kObjectName = "ChuShiHua";
    static constexpr int kBannerHeight = 100;

    // What a banner request asks for on a screen of the given pixel size: the load size
    // (⌊width × 0.33⌋ × ⌊height × 0.09⌋) and the place it is shown in (y from the top).
    struct BannerRequest {
        int width = 0;
        int height = 0;
        platform::AdRect place;
    };
    static BannerRequest BannerRequestFor(int screenWidth, int screenHeight);

    ~ChuShiHua() override;

    static ChuShiHua* Instance();
    static ChuShiHua* CurrentInstance() { return instance_.Get(); }

    void ShowBanner() { loadBannerAd(); }
    void ShowInterstitial() { loadInterstitialAd(); }
    void ShowRewardedAd() { loadVideo(); }
    void removeBannerAd();
    void hideBannerAd();
    void reshowBannerAd();
    void HandleEarnedReward();

    // The provider in use (made from AdSettings on first use); tests put in their own.
    platform::AdProvider& Provider();
    void SetProvider(std::unique_ptr<platform::AdProvider> provider);
    bool Started() const { return started_; }

    // ---- the provider's reports
    void OnAdLoaded(platform::AdKind kind) override;
    void OnAdLoadFailed(platform::AdKind kind, int code, const std::string& message) override;
    void OnAdShowFailed(platform::AdKind kind, int code, const std::string& message) override;
    void OnAdClosed(platform::AdKind kind, bool rewarded) override;
    void OnReward() override;
    void OnBannerCloseTapped() override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void loadVideo();
    void loadBannerAd();
    void loadInterstitialAd();

    std::unique_ptr<platform::AdProvider> provider_;
    bool started_ = false;

    static inline std::mutex lock_;
    static inline engine::Handle<ChuShiHua> instance_;
};

}  // namespace tilehop
