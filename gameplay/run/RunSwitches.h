#pragma once
namespace tilehop {

// Debug switches of the run that the screens around it expose (nothing sets them in a build):
// the results screen's ResultsPanel::ceshi_bool and the daily screen's
// DailyChallengeControllerPanel::ignoreSeed are these switches.
struct RunSwitches {
    // The next-level step after a run with coins raises the sign-in store's "adCoinMultiple".
    static inline bool countAdCoinMultiple = false;
    // A daily run replaces its seed by a random one.
    static inline bool ignoreDailySeed = false;
};

}  // namespace tilehop
