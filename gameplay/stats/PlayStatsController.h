#pragma once
// The statistics of one attempt: how far the ball got, the coins and points it took, the last
// checkpoint and the beats played. It keeps the current PlayStats, takes a snapshot at every
// checkpoint (what a revive continues from), counts a try when an attempt starts afresh and,
// at the end of a run, hands the result to the save manager (stage, daily and tutorial runs)
// and saves the in-game section (every run, endless runs and test plays included).
//
// The host (the game controller) calls Init at every initialisation of a run; the handlers are
// attached to the host's events on the first initialisation and stay across restarts in place.
#include <cstdint>
#include <optional>

#include "core/model/PlayStats.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "gameplay/level/TileData.h"
#include "gameplay/stats/IPlayStatsHost.h"

namespace tilehop {

class Tile;

class PlayStatsController : public engine::Component {
    ENGINE_COMPONENT(PlayStatsController)

  public:
    // Pickups a run has room for before its lists grow.
    static constexpr size_t kPickupReserve = 512;

    PlayStats playStats;
    std::optional<PlayStats> lastCheckpoint;
    engine::Event<> onPlayStatsChanged;
    int32_t exitIndex = -1;

    // The run this component records (kept by reference: the host outlives the attempt).
    void SetHost(IPlayStatsHost* host) { host_ = host; }
    IPlayStatsHost* Host() const { return host_; }

    // With checkpoint data (a restart from a checkpoint) the attempt continues that record and
    // its snapshot; without, it starts afresh.
    void Init(const std::optional<PlayStats>& checkpointData, bool isRestarted);
    bool IsCheckpointAvaible() const { return lastCheckpoint.has_value(); }
    void SaveCheckpoint(const TileData& tileData);

    // Handlers of the host's events.
    void OnGameStarted();
    void OnPickup(const TileData& tileData);
    void OnGameEnded(bool success);
    void OnJumpedOnTile(const Tile* tile);

    // progress for the tile index: index / exitIndex clamped to 0..1; 0 when the level has no
    // end cell further along than its start (no meaningful progress).
    static float ProgressFor(int32_t tileIndex, int32_t exitIndex);
    // percent of a daily run: progress x 100 rounded to the nearest integer, halves to even.
    static int32_t DailyPercent(float progress);

  private:
    void AttachHandlers();

    IPlayStatsHost* host_ = nullptr;
    bool attached_ = false;
};

}  // namespace tilehop
