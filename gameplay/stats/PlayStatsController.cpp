/*
 * Keeps the statistics of one run and passes its results to the save manager. Init starts the
 * record empty or from a checkpoint and subscribes to the host; after that the host's events drive
 * it: the start counts a try, landings set the progress, pickups add cells and the end writes the
 * result. Where something is saved depends on the kind of run, asked in the order stage, daily,
 * tutorial. Listeners of onPlayStatsChanged are told after each of these steps, but not by
 * SaveCheckpoint.
 */
#include "gameplay/stats/PlayStatsController.h"

#include <cmath>

#include "core/save/SaveManager.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/StageData.h"
#include "gameplay/level/Tile.h"
#include "gameplay/run/DailyChallengeData.h"
#include "gameplay/run/TutorialData.h"

namespace tilehop {

// Share of the way to the exit, held within 0 to 1: tile 30 of 120 gives 0.25, tile 130 gives 1
// and tile -2 gives 0. An exit of 0 or less gives 0, which also avoids dividing by zero.
float PlayStatsController::ProgressFor(int32_t tileIndex, int32_t exit) {
    if (exit <= 0) return 0.0f;
    const float value = static_cast<float>(tileIndex) / static_cast<float>(exit);
    if (!(value > 0.0f)) return 0.0f;  // also NaN
    return value < 1.0f ? value : 1.0f;
}

// Rounds to the nearest whole percent; in the default rounding mode halves go to the even number,
// so 0.125 gives 12 and 0.375 gives 38. Values that are not finite are caught first because
// converting them to an integer is undefined.
int32_t PlayStatsController::DailyPercent(float progress) {
    const double scaled = static_cast<double>(progress) * 100.0;
    if (!std::isfinite(scaled)) return 0;
    return static_cast<int32_t>(std::nearbyint(scaled));
}

void PlayStatsController::Init(const std::optional<PlayStats>& checkpointData, bool isRestarted) {
    if (checkpointData) {
        playStats = *checkpointData;
        // A separate copy, so the checkpoint keeps its values while playStats moves on.
        lastCheckpoint = PlayStats(*checkpointData);
    } else {
        playStats = PlayStats();
        lastCheckpoint.reset();
    }
    // Room for a run's pickups, so picking one up does not allocate.
    playStats.pointsCollected.reserve(kPickupReserve);
    playStats.coinsCollected.reserve(kPickupReserve);
    // A restart normally keeps the handlers it has, but if none were attached yet, it attaches
    // them now.
    if (!isRestarted || !attached_) AttachHandlers();
    exitIndex = host_ != nullptr ? host_->ExitCellIndex() : 0;
    onPlayStatsChanged.Invoke();
}

// The flag is set only once there is a host, so an Init without one leaves a later Init free to
// attach. The handlers capture this directly, so the object must be alive whenever the host raises
// an event.
void PlayStatsController::AttachHandlers() {
    if (attached_ || host_ == nullptr) return;
    attached_ = true;
    host_->OnGameStartedEvent().Add([this] { OnGameStarted(); });
    host_->OnPickupEvent().Add([this](const TileData& tile) { OnPickup(tile); });
    host_->OnGameEndedEvent().Add([this](bool success) { OnGameEnded(success); });
    if (engine::Event<Tile*>* jumped = host_->OnJumpedOnTileEvent()) {
        jumped->Add([this](Tile* tile) { OnJumpedOnTile(tile); });
    }
}

void PlayStatsController::OnJumpedOnTile(const Tile* tile) {
    if (tile == nullptr || !tile->data) return;
    // Follows the latest landing, not the furthest: a landing on a lower index lowers the
    // progress.
    playStats.progress = ProgressFor(tile->data->position.index, exitIndex);
    onPlayStatsChanged.Invoke();
}

void PlayStatsController::OnGameStarted() {
    // A run resumed from a checkpoint continues an earlier try and is not counted again.
    if (!lastCheckpoint && host_ != nullptr) {
        if (SaveManager* save = SaveManager::Instance()) {
            if (const StageData* stage = host_->StageRun()) {
                save->IncrementNumberOfTries(stage->levelPackNumber, stage->levelNumber);
            } else if (host_->DailyRun() != nullptr) {
                save->IncrementDailyTries();
            } else if (const TutorialData* tutorial = host_->TutorialRun()) {
                save->IncrementTutorialTries(tutorial->sectionNumber);
            }
        }
    }
    onPlayStatsChanged.Invoke();
}

void PlayStatsController::OnPickup(const TileData& tileData) {
    const Position& cell = tileData.position;
    switch (tileData.pickupData.type) {
        case PickupType::Point: playStats.pointsCollected.push_back(cell); break;
        case PickupType::Coin: {
            playStats.coinsCollected.push_back(cell);
            // Coins go to the save manager at once, while points stay in playStats until the run
            // ends. Coins of a tutorial or any other kind of run are kept in playStats only.
            SaveManager* save = host_ != nullptr ? SaveManager::Instance() : nullptr;
            if (save != nullptr) {
                if (const StageData* stage = host_->StageRun()) {
                    save->CoinCollected(stage->levelPackNumber, stage->levelNumber, cell);
                } else if (host_->DailyRun() != nullptr) {
                    save->DailyCoinCollected(cell);
                }
            }
            break;
        }
        default: break;
    }
    onPlayStatsChanged.Invoke();
}

// The value and position are written into playStats before the copy is taken, so the checkpoint
// contains itself. Pickups made afterwards are not part of it.
void PlayStatsController::SaveCheckpoint(const TileData& tileData) {
    playStats.lastCheckpointValue = tileData.checkpointData.checkpointValue;
    playStats.lastCheckpointPosition = tileData.position;
    lastCheckpoint = PlayStats(playStats);
}

void PlayStatsController::OnGameEnded(bool success) {
    // Set before anything is saved, so a finished daily run is recorded as 100 percent. A failed
    // run keeps the progress of its last landing, for example 0.42 as 42.
    if (success) playStats.progress = 1.0f;
    SaveManager* save = host_ != nullptr ? SaveManager::Instance() : nullptr;
    if (save != nullptr) {
        const Position cell = host_->BallCell();
        const StageData* stage = host_->StageRun();
        const bool daily = host_->DailyRun() != nullptr;
        const TutorialData* tutorial = host_->TutorialRun();
        if (stage != nullptr) {
            save->BallKilled(stage->levelPackNumber, stage->levelNumber, cell);
            save->GameEnded(stage->levelPackNumber, stage->levelNumber, playStats, success);
        } else if (daily) {
            save->BallKilledOnDaily(save->GetDailyChallengeDifficulty(), cell, DailyPercent(playStats.progress));
            save->DailyChallengeEnded(playStats, success);
        } else if (tutorial != nullptr) {
            // Tutorial results are stored under pack 0, level 0, whichever section was played.
            save->GameEnded(0, 0, playStats, success);
        }
        // Endless runs and test plays record no result, but the section is written at the end
        // of every run: what the run changed in it meanwhile (coins, the last played stage) is
        // kept too.
        save->Save(SaveDataType::InGameSaveData);
        if (stage != nullptr) {
            if (auto progress = save->GetLevelProgress(stage->levelPackNumber, stage->levelNumber)) {
                SaveManager::UpdateLaneRecord(*progress, cell);
            }
        } else if (daily) {
            if (auto progress = save->GetDailyChallengeProgress()) SaveManager::UpdateLaneRecord(*progress, cell);
        }
    }
    // Comes last, so listeners see the final progress, and it is raised even when there is no save
    // manager.
    onPlayStatsChanged.Invoke();
}

}  // namespace tilehop
