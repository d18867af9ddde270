#pragma once
// Stand-in for the ad mediation package: what the game's ad set-up object talks to. A
// provider loads and shows one ad of a kind at a time and reports through the listener it
// was given; it calls the listener only from Tick, which its owner runs on the main thread
// once per frame with the frame's real (unscaled) seconds.
//
// Placements are named by kind; no application or placement identifiers exist here.
#include <map>
#include <string>

namespace platform {

enum class AdKind : int { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

const char* ToString(AdKind kind);

// A pixel rectangle, y counted from the top of the screen.
struct AdRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const AdRect&) const = default;
};

using AdExtras = std::map<std::string, std::string>;

class IAdListener {
  public:
    virtual ~IAdListener() = default;
    virtual void OnAdLoaded(AdKind kind) = 0;
    virtual void OnAdLoadFailed(AdKind kind, int code, const std::string& message) = 0;
    virtual void OnAdShowFailed(AdKind kind, int code, const std::string& message) = 0;
    // A rewarded video or an interstitial went away; rewarded tells whether the video was
    // watched to its end (its reward was reported before).
    virtual void OnAdClosed(AdKind kind, bool rewarded) = 0;
    // The rewarded video was watched to its end.
    virtual void OnReward() = 0;
    // The banner's close cross was pressed.
    virtual void OnBannerCloseTapped() = 0;
};

class AdProvider {
  public:
    virtual ~AdProvider() = default;
    // "simulated", "instant", "off", ...
    virtual const char* Name() const = 0;
    // debugLogging: the provider may log what it does.
    virtual void Initialize(bool debugLogging) { (void)debugLogging; }
    // The listener stays owned by the caller and must outlive the provider's use of it.
    void SetListener(IAdListener* listener) { listener_ = listener; }
    virtual void Load(AdKind kind, const AdExtras& extras) = 0;
    // Shows a loaded ad; rect is the banner's place (unused by the other kinds).
    virtual void Show(AdKind kind, const AdRect& rect) = 0;
    virtual void RemoveBanner() = 0;
    virtual void HideBanner() {}
    virtual void ReshowBanner() {}
    virtual void Tick(double realSeconds) { (void)realSeconds; }

  protected:
    IAdListener* Listener() const { return listener_; }

  private:
    IAdListener* listener_ = nullptr;
};

}  // namespace platform
