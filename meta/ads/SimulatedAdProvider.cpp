/*
 * Plays pretend ads as overlays built with AdOverlay, timed by the real seconds passed to Tick.
 * Load queues a countdown, Tick reports it as loaded, and the listener answers with Show, which
 * opens the matching overlay. Button handlers do no more than set a flag; the next Tick reads it,
 * closes the overlay and reports to the listener. Each overlay is built on first use and then
 * switched on and off, so its handles and flags carry over from one showing to the next.
 */
#include "meta/ads/SimulatedAdProvider.h"

#include <cmath>

#include "core/util/Logger.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ads/AdOverlay.h"

namespace tilehop {

using platform::AdKind;
using platform::IAdListener;

namespace {

// Videos and interstitials share the higher order, so they cover a banner that is still on screen.
constexpr int kOverlayOrder = 32000;
constexpr int kBannerOrder = 31000;
const engine::Color kShade{0.04f, 0.05f, 0.08f, 0.94f};
const engine::Color kBannerColor{0.98f, 0.82f, 0.18f, 1.0f};
const engine::Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
const engine::Color kDark{0.1f, 0.1f, 0.12f, 1.0f};

}  // namespace

SimulatedAdProvider::~SimulatedAdProvider() {
    if (engine::Button* close = videoClose_.Get()) close->onClick.Clear();
    if (engine::Button* close = bannerClose_.Get()) close->onClick.Clear();
    // The roots survive scene changes, so they are destroyed here explicitly. An overlay that was
    // never opened has an empty handle, which DestroyRoot accepts.
    AdOverlay::DestroyRoot(video_.Get());
    AdOverlay::DestroyRoot(banner_.Get());
    AdOverlay::DestroyRoot(interstitial_.Get());
}

// The extras are not used. Two loads of the same kind are two entries, and each gets its own
// OnAdLoaded.
void SimulatedAdProvider::Load(AdKind kind, const platform::AdExtras&) { loads_.push_back({kind, kLoadSeconds}); }

void SimulatedAdProvider::Show(AdKind kind, const platform::AdRect& rect) {
    switch (kind) {
        case AdKind::RewardedVideo: OpenVideo(); break;
        case AdKind::Interstitial: OpenInterstitial(); break;
        case AdKind::Banner: PlaceBanner(rect); break;
    }
}

// Empty until the overlay has been built. After a video closes, the last text remains, because the
// overlay is only switched off.
std::string SimulatedAdProvider::VideoCountdownText() const {
    const engine::Text* text = videoCountdown_.Get();
    return text != nullptr ? text->text : std::string();
}

void SimulatedAdProvider::OpenVideo() {
    if (videoShowing_) {
        if (Listener()) Listener()->OnAdShowFailed(AdKind::RewardedVideo, 1, "a video is already playing");
        return;
    }
    if (!engine::World::HasCurrent()) {
        // Reported as a failure rather than dropped silently, so the listener can release the
        // request that waits for this video.
        if (Listener()) Listener()->OnAdShowFailed(AdKind::RewardedVideo, 2, "nothing to show the video in");
        return;
    }
    engine::GameObject* root = video_.Get();
    // Built the first time, and again if the kept root has been destroyed since.
    if (root == nullptr) {
        root = AdOverlay::MakeCanvas(kVideoTitle, kOverlayOrder);
        engine::Image* shade = AdOverlay::Backdrop(root->transform(), kShade);
        AdOverlay::TakePresses(shade);
        engine::Transform* backdrop = shade->transform();
        // A fully transparent box that serves to place the title: Label always fills its parent,
        // so the position and size come from the box.
        engine::Image* title = AdOverlay::Box(backdrop, "Title", {0.5f, 0.5f}, {0, 70}, {900, 70}, {0, 0, 0, 0});
        AdOverlay::Label(title->transform(), kVideoTitle, 40, kLight);
        engine::Image* count = AdOverlay::Box(backdrop, "Countdown", {0.5f, 0.5f}, {0, -30}, {300, 110}, {0, 0, 0, 0});
        videoCountdown_ = AdOverlay::Label(count->transform(), "", 84, {1.0f, 0.85f, 0.2f, 1.0f});
        engine::Button* close = AdOverlay::MakeButton(backdrop, "Close", "Close", {1.0f, 1.0f}, {-24, -24}, {150, 56});
        // Only notes the press; Tick does the closing, outside the button's own click handling.
        close->onClick.Add([this] { videoCloseClicked_ = true; });
        videoClose_ = close;
        video_ = root;
    }
    root->SetActive(true);
    videoShowing_ = true;
    // A press left over from the previous showing would otherwise close the new video on its first
    // Tick.
    videoCloseClicked_ = false;
    videoElapsed_ = 0.0;
    if (engine::Text* text = videoCountdown_.Get())
        text->text = std::to_string(static_cast<int>(std::ceil(videoSeconds_)));
    Logger::Log("Ads (simulated): rewarded video started");
}

// The showing flag falls before the listener is told, so a listener that opens another video from
// its report is not refused as already playing. The reward is reported before the close.
void SimulatedAdProvider::CloseVideo(bool rewarded) {
    videoShowing_ = false;
    if (engine::GameObject* root = video_.Get()) root->SetActive(false);
    if (IAdListener* listener = Listener()) {
        if (rewarded) listener->OnReward();
        listener->OnAdClosed(AdKind::RewardedVideo, rewarded);
    }
}

void SimulatedAdProvider::OpenInterstitial() {
    // Leaves without a report, unlike the video: no caller's callback waits on an interstitial.
    if (!engine::World::HasCurrent()) return;
    engine::GameObject* root = interstitial_.Get();
    if (root == nullptr) {
        root = AdOverlay::MakeCanvas(kInterstitialTitle, kOverlayOrder);
        engine::Image* backdrop = AdOverlay::Backdrop(root->transform(), kShade);
        engine::Button* anywhere = AdOverlay::TakePresses(backdrop);
        anywhere->onClick.Add([this] { interstitialClicked_ = true; });
        AdOverlay::Label(backdrop->transform(), kInterstitialTitle, 40, kLight);
        interstitial_ = root;
    }
    root->SetActive(true);
    interstitialShowing_ = true;
    interstitialClicked_ = false;
    interstitialElapsed_ = 0.0;
}

void SimulatedAdProvider::CloseInterstitial() {
    interstitialShowing_ = false;
    if (engine::GameObject* root = interstitial_.Get()) root->SetActive(false);
    // An interstitial carries no reward, so the flag is false however it ended.
    if (IAdListener* listener = Listener()) listener->OnAdClosed(AdKind::Interstitial, false);
}

void SimulatedAdProvider::PlaceBanner(const platform::AdRect& rect) {
    if (!engine::World::HasCurrent()) return;
    engine::GameObject* root = banner_.Get();
    if (root == nullptr) {
        root = AdOverlay::MakeCanvas(kBannerText, kBannerOrder);
        // The 100 × 100 size is provisional; the code below sets the real size and place on each
        // show. Anchor and pivot at {0, 0} make the position that of the strip's bottom-left
        // corner.
        engine::Image* strip = AdOverlay::Box(root->transform(), "Strip", {0, 0}, {0, 0}, {100, 100}, kBannerColor);
        AdOverlay::TakePresses(strip);
        AdOverlay::Label(strip->transform(), kBannerText, 30, kDark);
        engine::Button* close =
            AdOverlay::MakeButton(strip->transform(), "CloseCross", "X", {1.0f, 0.5f}, {-12, 0}, {60, 60});
        // The cross sits at the strip's right edge, centred vertically.
        engine::RectTransform* crossRect = engine::RectTransform::Of(close->gameObject());
        crossRect->SetPivot({1.0f, 0.5f});
        crossRect->SetAnchoredPosition({-12, 0});
        close->onClick.Add([this] { bannerCloseClicked_ = true; });
        bannerClose_ = close;
        bannerStrip_ = strip->gameObject();
        banner_ = root;
    }
    // The rectangle counts y from the top; the canvas from the bottom.
    if (engine::GameObject* strip = bannerStrip_.Get()) {
        engine::RectTransform* rt = engine::RectTransform::Of(strip);
        // For a screen 1920 high and a rectangle with y 1820 and height 100, this gives 1920 -
        // 1820 - 100 = 0, the bottom edge.
        const float bottom = static_cast<float>(engine::Screen::Height() - rect.y - rect.height);
        rt->SetSizeDelta({static_cast<float>(rect.width), static_cast<float>(rect.height)});
        rt->SetAnchoredPosition({static_cast<float>(rect.x), bottom});
    }
    root->SetActive(true);
}

// Switches the banner off but keeps its objects, so ReshowBanner can bring it back even after a
// removal, without a new load.
void SimulatedAdProvider::RemoveBanner() {
    if (engine::GameObject* root = banner_.Get()) root->SetActive(false);
}

void SimulatedAdProvider::HideBanner() { RemoveBanner(); }

void SimulatedAdProvider::ReshowBanner() {
    // Does nothing if no banner has been placed yet.
    if (engine::GameObject* root = banner_.Get()) root->SetActive(true);
}

void SimulatedAdProvider::Tick(double realSeconds) {
    if (!loads_.empty()) {
        // Finished loads are collected first and reported after the loop, because a listener may
        // call Load from OnAdLoaded and so change loads_ during the walk.
        std::vector<AdKind> ready;
        // The index moves on only when an entry stays; after an erase the next entry has slid into
        // position i.
        for (size_t i = 0; i < loads_.size();) {
            loads_[i].left -= realSeconds;
            if (loads_[i].left <= 0.0) {
                ready.push_back(loads_[i].kind);
                loads_.erase(loads_.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        for (AdKind kind : ready) {
            if (IAdListener* listener = Listener()) listener->OnAdLoaded(kind);
        }
    }
    // Runs after the load reports, so a video opened by one of them already has this step's
    // seconds counted.
    if (videoShowing_) {
        // The press is looked at before the time, so closing in the same step in which the video
        // would end gives no reward.
        if (videoCloseClicked_) {
            CloseVideo(false);
        } else {
            videoElapsed_ += realSeconds;
            const double left = videoSeconds_ - videoElapsed_;
            if (left <= 0.0) {
                CloseVideo(true);
            } else if (engine::Text* text = videoCountdown_.Get()) {
                // Rounded up, so 2.3 seconds left reads 3, and the label never shows 0 while the
                // video is still playing.
                text->text = std::to_string(static_cast<int>(std::ceil(left)));
            }
        }
    }
    if (interstitialShowing_) {
        interstitialElapsed_ += realSeconds;
        // Ends by a press anywhere or when its time is up, whichever comes first.
        if (interstitialClicked_ || interstitialElapsed_ >= kInterstitialSeconds) CloseInterstitial();
    }
    if (bannerCloseClicked_) {
        // Lowered before the report, so one press is reported once.
        bannerCloseClicked_ = false;
        if (IAdListener* listener = Listener()) listener->OnBannerCloseTapped();
    }
}

}  // namespace tilehop
