/*
 * Answers ad requests without showing anything: Load queues a kind for the next Tick, while Show
 * reports its outcome before it returns.
 */
#include "platform/ads/InstantAdProvider.h"

namespace platform {

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo: return "rewarded video";
        case AdKind::Interstitial: return "interstitial";
        case AdKind::Banner: return "banner";
    }
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

void InstantAdProvider::Load(AdKind kind, const AdExtras&) { loading_.push_back(kind); }

void InstantAdProvider::Show(AdKind kind, const AdRect& rect) {
    IAdListener* listener = Listener();
    switch (kind) {
        case AdKind::RewardedVideo:
            if (listener) {
                // The reward goes first, as OnAdClosed promises it was already reported.
                listener->OnReward();
                listener->OnAdClosed(kind, true);
            }
            break;
        case AdKind::Interstitial:
            if (listener) listener->OnAdClosed(kind, false);
            break;
        case AdKind::Banner:
            bannerShown_ = true;
            bannerRect_ = rect;
            break;
    }
}

void InstantAdProvider::Tick(double) {
    if (loading_.empty()) return;
    // Listeners may load again from inside the call: take the list first.
    std::vector<AdKind> loaded;
    // A Load made inside OnAdLoaded lands in the emptied loading_ and is reported at the next
    // tick.
    loaded.swap(loading_);
    for (AdKind kind : loaded) {
        if (IAdListener* listener = Listener()) listener->OnAdLoaded(kind);
    }
}

}  // namespace platform
