/*
 * Finds the curve of a move kind through a map of indices into `entries`; BuildLookup must run
 * again whenever `entries` changes.
 */
#include "gameplay/ball/BallCurves.h"

namespace tilehop {

void BallCurves::BuildLookup() {
    lookup.clear();
    for (size_t i = 0; i < entries.size(); ++i) lookup.emplace(entries[i].action, i);  // keeps the first
}

const engine::AnimationCurve* BallCurves::GetCurve(BallActionType action) const {
    auto it = lookup.find(action);
    if (it == lookup.end() || it->second >= entries.size()) return nullptr;
    return &entries[it->second].curve.curve;
}

}  // namespace tilehop
