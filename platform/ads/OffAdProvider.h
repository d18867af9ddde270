#pragma once
// The null ad provider: ads are switched off. Every load fails at the next tick (code -1,
// "ads are off"); nothing is ever shown or rewarded.
#include <vector>

#include "platform/ads/AdProvider.h"

namespace platform {

class OffAdProvider final : public AdProvider {
  public:
    const char* Name() const override { return "off"; }
    void Load(AdKind kind, const AdExtras&) override { failing_.push_back(kind); }
    void Show(AdKind kind, const AdRect&) override {
        if (IAdListener* listener = Listener()) listener->OnAdShowFailed(kind, -1, "ads are off");
    }
    void RemoveBanner() override {}
    void Tick(double) override {
        std::vector<AdKind> failed;
        failed.swap(failing_);
        for (AdKind kind : failed) {
            if (IAdListener* listener = Listener()) listener->OnAdLoadFailed(kind, -1, "ads are off");
        }
    }

  private:
    std::vector<AdKind> failing_;
};

}  // namespace platform
