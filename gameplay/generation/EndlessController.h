#pragma once
// Joins daily-challenge and endless tracks from premade segments behind a warm-up of five tiles.
// One per game scene, on the template kTemplateResource, which the game controller instantiates
// for daily and endless runs. It extends the view (Level) that the level controller shows.
//
// A track is: the warm-up (Start at (0, 1, 0), Basic up to (4, 1, 0), on the spline
// "Curve_endless_start"), then one segment after another. A segment is trimmed and joined one
// index after the track's right-most tile (rightMost), shifted so that its first column's
// lowest tile lies at the height of rightMost; its own spline is moved so that it begins one
// tile width beyond the end of the previous segment's spline, in that spline's end direction.
//
//   daily    the whole track is built before the run: from the day's document when the game
//            has one (BuildDaily(data, document)), else drawn from the day's seed
//            (BuildDaily(data)); the last segment ends in an End tile; then the surplus coins
//            are removed and the static tiles are batched.
//   endless  on every ball action the cells more than distanceToDespawn indices behind the
//            ball are freed and, while the ball is fewer than distanceToSpawn indices before
//            rightMost, one more segment is appended (one join at a time).
//
// Draw order on the segment database's seeded generator (so a day's track is the same on
// every device): the seeding (three draws), two draws per drawn segment, then the coin
// reduction (L - 1 draws for L coins when some must go). The document path draws no segment.
//
// Calling order of the game controller at the level initialisation of a daily or endless
// run (BuildTrack does all of it):
//   1. Initialize(level controller, isEndless, isRestarted)
//   2. GenerateFirst(true); build the level view from that data with theme Laboratory and
//      register the warm-up as the view's first runtime segment (RegisterWarmupSegment)
//   3. daily: BuildDaily(data, document) when DailyTrack::LoadDocument found the document,
//      else BuildDaily(data), each awaited to its end
//   4. endless: the track grows through OnBallAction from then on.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Position.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/ball/BallAction.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/generation/IEndlessRunHost.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/DailyChallengeData.h"

namespace tilehop {

class BallController;
class LevelController;
class SegmentDatabase;

class EndlessController : public engine::Component {
    ENGINE_COMPONENT(EndlessController)

  public:
    static constexpr const char* kTemplateResource = "Prefabs/Generation/Endless Controller";
    static constexpr const char* kWarmupSpline = "Curve_endless_start";
    static constexpr int32_t kWarmupLength = 5;

    // ---- template fields
    int32_t distanceToSpawn = 10;   // append while the ball is fewer indices than this before rightMost
    int32_t distanceToDespawn = 3;  // free cells more than this many indices behind the ball

    // ---- run fields
    // The ball's cell at the last handled ball action (endless runs only; the results screen
    // shows its index as the run's number of tiles). Stays (0, 0, 0) in daily runs.
    Position lastPlayerPos;
    // The ball controller whose ball actions grow an endless track (default: the scene's).
    engine::Handle<BallController> ballController;

    // The run the track is grown for, kept by a weak handle: the ball's cell comes from it.
    // Without a host it is the ball of `ballController` (or of the scene's ball controller).
    // Segments are drawn from SegmentDatabase::Instance().
    void SetRunHost(engine::InterfaceHandle<IEndlessRunHost> host) { runHost = host; }

    // The component made last; else the first one in the loaded scenes (kept). Null when none.
    static EndlessController* Instance();

    // ---- set-up
    // Stores the level controller and forgets any join still running (a restart). Endless:
    // listens to the ball controller's ball actions (once; a restart keeps the listener) and
    // starts the Warmup routine. Always initialises the environment manager for the game
    // (theme Laboratory, minimum height 1, no environment).
    void Initialize(LevelController* levelController, bool isEndless, bool isRestarted);
    // Stores the level controller; nothing else.
    void Initialize(LevelController* levelController);

    // The warm-up level (CreateWarmup(5)); rightMost becomes its right-most tile.
    std::shared_ptr<LevelData> GenerateFirst(bool generateRandomStuffToWarmUpPools);
    // lenght columns: Empty at height 0, Basic at height 1, Start at (0, 1, 0); layer 0 on the
    // spline "Curve_endless_start".
    static std::shared_ptr<LevelData> CreateWarmup(int32_t lenght);
    // Adds the warm-up as the view's first runtime segment: from its left-most to its
    // right-most tile, on the view's own layer-0 spline.
    static void RegisterWarmupSegment(Level& level, const LevelData& warmup);

    // The whole track of a daily (daily set) or endless (daily null) run, in the calling order
    // above: builds the warm-up view through the level controller (which replaces the view of
    // an earlier attempt), then, for a daily run, the day's track from its document or its
    // seed. Awaited by the game controller's level initialisation.
    engine::Routine BuildTrack(LevelController& levels, std::optional<DailyChallengeData> daily, bool isRestarted);

    // ---- growth
    // Frees the cells behind the ball and appends a segment when needed (endless runs).
    void OnBallAction(BallAction action);
    // Joins one segment behind the track (see the top of this file).
    engine::Routine BuildSegment(int32_t startX, int32_t shiftY, std::shared_ptr<LevelData> data, bool end);
    // Joins every segment of the document; the last one ends in the End tile.
    engine::Routine BuildDaily(DailyChallengeData data, DailyChallengeSaveData document);
    // Draws and joins segments until the track reaches data.numberOfTiles.
    engine::Routine BuildDaily(DailyChallengeData data);
    // Two early ball actions: after two frames and after one more.
    engine::Routine Warmup();

    // The name of the generated daily segment chosen at the first index >= index; "" when none.
    std::string GetSegmentNameForIndex(int32_t index) const;
    // The day's segments as a document, drawn from the seed; the track is not touched.
    DailyChallengeSaveData GetAllDailyLevelData(const DailyChallengeData& data);

    // ---- read access
    const Position& RightMost() const { return rightMost; }
    bool BuildInProgress() const { return buildInProgress; }
    LevelController* GetLevelController() const;
    Level* CurrentLevel() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    SegmentDatabase* Database() const;
    std::optional<Position> BallCell() const;
    void ListenToBallActions();
    // Trims the segment and gives the shift on y against the track.
    int32_t PrepareSegment(LevelData& segment) const;
    // The new spline of a segment: its layer-0 template, else (logged) a straight one.
    GameSpline* InstantiateSegmentSpline(Level& level, const LevelData& segment);
    // Frees spline objects of joined segments whose cells have all been freed.
    void ReleasePassedSegments(int32_t firstLiveIndex);
    // The endless append started on this component.
    engine::Routine AppendSegment(std::shared_ptr<LevelData> segment, int32_t shiftY);
    // The coin reduction and the static batching that end a daily build.
    void FinishDaily(const DailyChallengeData& data);
    // An End tile one index after rightMost when the daily build could not place one.
    void EnsureEndTile(bool endPlaced);

    static inline engine::Handle<EndlessController> instance;

    engine::InterfaceHandle<IEndlessRunHost> runHost;
    Position rightMost;
    engine::Handle<LevelController> levelController;
    std::map<int32_t, std::string> segmentNamesForIndex;
    std::vector<Position> toFree;
    bool buildInProgress = false;

    // Joined segments still holding cells, in joining order (endless freeing).
    std::deque<Level::RuntimeSegmentPtr> liveSegments;
    engine::Handle<BallController> listenedController;
    engine::EventToken ballActionToken;
    // The routines started on this component (stopped by the next Initialize).
    engine::RoutineHandle appendRoutine;
    engine::RoutineHandle warmupRoutine;
};

}  // namespace tilehop
