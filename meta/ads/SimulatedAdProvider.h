#pragma once
// The ad provider a person sees in the window. Nothing is fetched: every load succeeds after
// kLoadSeconds of real time, and the ads are overlays drawn over the game's interface:
//   - rewarded video: a full-window overlay "Rewarded video (simulated)" counting down the
//     whole seconds left of videoSeconds, with a Close button; reaching 0 reports the
//     reward and closes, Close before that closes without a reward;
//   - banner: a strip "Advertisement (simulated)" in the pixel rectangle it is shown in, with
//     a close cross (reported as the banner's close button);
//   - interstitial: a full-window overlay "Interstitial (simulated)" that closes on a click or
//     after kInterstitialSeconds.
// Times run on real time, so a paused game (time scale 0) still sees them end.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdProvider.h"

namespace tilehop {

class SimulatedAdProvider final : public platform::AdProvider {
  public:
    static constexpr double kLoadSeconds = 0.3;
    static constexpr double kInterstitialSeconds = 3.0;
    static constexpr const char* kVideoTitle = "Rewarded video (simulated)";
    static constexpr const char* kBannerText = "Advertisement (simulated)";
    static constexpr const char* kInterstitialTitle = "Interstitial (simulated)";

    explicit SimulatedAdProvider(double videoSeconds = 5.0) : videoSeconds_(videoSeconds) {}
    ~SimulatedAdProvider() override;

    const char* Name() const override { return "simulated"; }
    void Load(platform::AdKind kind, const platform::AdExtras& extras) override;
    void Show(platform::AdKind kind, const platform::AdRect& rect) override;
    void RemoveBanner() override;
    void HideBanner() override;
    void ReshowBanner() override;
    void Tick(double realSeconds) override;

    // What is on screen (tests and the window's checks).
    engine::GameObject* VideoOverlay() const { return video_.Get(); }
    engine::GameObject* BannerStrip() const { return banner_.Get(); }
    engine::GameObject* InterstitialOverlay() const { return interstitial_.Get(); }
    engine::Button* VideoCloseButton() const { return videoClose_.Get(); }
    engine::Button* BannerCloseButton() const { return bannerClose_.Get(); }
    // The countdown's text ("5", "4", ...).
    std::string VideoCountdownText() const;

  private:
    struct PendingLoad {
        platform::AdKind kind;
        double left;
    };
    void OpenVideo();
    void CloseVideo(bool rewarded);
    void OpenInterstitial();
    void CloseInterstitial();
    void PlaceBanner(const platform::AdRect& rect);

    double videoSeconds_;
    std::vector<PendingLoad> loads_;

    engine::Handle<engine::GameObject> video_;
    engine::Handle<engine::Text> videoCountdown_;
    engine::Handle<engine::Button> videoClose_;
    bool videoShowing_ = false;
    bool videoCloseClicked_ = false;
    double videoElapsed_ = 0.0;

    engine::Handle<engine::GameObject> banner_;
    engine::Handle<engine::GameObject> bannerStrip_;
    engine::Handle<engine::Button> bannerClose_;
    bool bannerCloseClicked_ = false;

    engine::Handle<engine::GameObject> interstitial_;
    bool interstitialShowing_ = false;
    bool interstitialClicked_ = false;
    double interstitialElapsed_ = 0.0;
};

}  // namespace tilehop
