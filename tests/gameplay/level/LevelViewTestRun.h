#pragma once
// A run for level views and tiles to be shown in: its answers are fields the tests set. By
// default a run of another kind, not daily, without stage or checkpoint.
#include <cstdint>
#include <utility>

#include "engine/scene/Component.h"
#include "gameplay/level/ILevelViewHost.h"

namespace tilehop {

class LevelViewTestRun : public engine::Component, public ILevelViewHost {
    ENGINE_COMPONENT(LevelViewTestRun)

  public:
    bool daily = false;
    TileRunKind kind = TileRunKind::Other;
    std::pair<int32_t, int32_t> stage{0, 0};
    const PlayStats* checkpoint = nullptr;

    bool IsDailyChallengeRun() const override { return daily; }
    TileRunKind TileRunKindOfRun() const override { return kind; }
    std::pair<int32_t, int32_t> StageOfRun() const override { return stage; }
    const PlayStats* CheckpointOfRun() const override { return checkpoint; }
};

}  // namespace tilehop
