#pragma once
// The ad provider of headless runs: every load succeeds at the next tick, a rewarded video
// is watched at once when shown (reward, then closed), an interstitial closes at once and a
// banner is only remembered. Nothing is drawn.
#include <vector>

#include "platform/ads/AdProvider.h"

namespace platform {

class InstantAdProvider final : public AdProvider {
  public:
    const char* Name() const override { return "instant"; }
    void Load(AdKind kind, const AdExtras& extras) override;
    void Show(AdKind kind, const AdRect& rect) override;
    void RemoveBanner() override { bannerShown_ = false; }
    void Tick(double realSeconds) override;

    bool BannerShown() const { return bannerShown_; }
    const AdRect& BannerRect() const { return bannerRect_; }

  private:
    std::vector<AdKind> loading_;
    bool bannerShown_ = false;
    AdRect bannerRect_;
};

}  // namespace platform
