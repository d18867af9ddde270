#pragma once
// An ad provider that plays a script: each load and each show is answered at the next tick
// with the outcome set for it, and every request is recorded.
#include <vector>

#include "engine/time/Time.h"
#include "platform/ads/AdProvider.h"

namespace tilehop {

class ScriptedAdProvider final : public platform::AdProvider {
  public:
    enum class Outcome { Reward, CloseEarly, LoadFails, PlayFails };
    Outcome outcome = Outcome::Reward;

    struct Log {
        int loads = 0;
        int shows = 0;
        int bannerRemovals = 0;
        bool initialized = false;
        bool debugLogging = false;
        std::vector<platform::AdExtras> extras;
        std::vector<platform::AdRect> bannerPlaces;
        std::vector<double> rewardTimes;  // real time of each reported reward
    };
    // Owned by the test, so it outlives the provider (the set-up object owns the provider).
    explicit ScriptedAdProvider(Log& log) : log_(log) {}

    const char* Name() const override { return "scripted"; }
    void Initialize(bool debugLogging) override {
        log_.initialized = true;
        log_.debugLogging = debugLogging;
    }
    void Load(platform::AdKind kind, const platform::AdExtras& extras) override {
        ++log_.loads;
        log_.extras.push_back(extras);
        due_.push_back({kind, false});
    }
    void Show(platform::AdKind kind, const platform::AdRect& rect) override {
        ++log_.shows;
        if (kind == platform::AdKind::Banner) {
            log_.bannerPlaces.push_back(rect);
            return;
        }
        due_.push_back({kind, true});
    }
    void RemoveBanner() override { ++log_.bannerRemovals; }
    void Tick(double) override {
        std::vector<Due> now;
        now.swap(due_);
        platform::IAdListener* l = Listener();
        for (const Due& d : now) {
            if (!d.show) {
                if (outcome == Outcome::LoadFails) {
                    l->OnAdLoadFailed(d.kind, 3, "no fill");
                } else {
                    l->OnAdLoaded(d.kind);
                }
            } else if (outcome == Outcome::PlayFails) {
                l->OnAdShowFailed(d.kind, 4, "player error");
            } else if (outcome == Outcome::CloseEarly) {
                l->OnAdClosed(d.kind, false);
            } else {
                log_.rewardTimes.push_back(engine::Time::RealtimeAsDouble());
                l->OnReward();
                l->OnAdClosed(d.kind, true);
            }
        }
    }

  private:
    struct Due {
        platform::AdKind kind;
        bool show;
    };
    Log& log_;
    std::vector<Due> due_;
};

}  // namespace tilehop
