// EndlessController: set-up, the warm-up, joining one segment, and endless growth.
#include "gameplay/generation/EndlessController.h"

#include <utility>

#include "core/config/ConfigDatabase.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/IRunEnvironment.h"
#include "gameplay/level/Tile.h"
#include "gameplay/run/LevelController.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

namespace {

// Grows a track by joining premade segments behind a short warm-up, freeing cells and splines the
// ball has left behind. Initialize resets the run state, GenerateFirst sets rightMost, and
// RegisterWarmupSegment gives the first join a spline to continue from; they have to run in that
// order before any BuildSegment. In an endless run each ball action reaches OnBallAction, which
// frees old cells, picks a segment, measures its height shift with PrepareSegment and starts
// BuildSegment as a coroutine. rightMost is the shared joint between one segment and the next, and
// buildInProgress keeps ball actions from starting a second join while one waits for its spline.
const std::string kPrefix = "EndlessController: ";

// Yields null when the handle is empty or the object has no spline component, so callers need one
// check only. The pointer leads into the component and must not be kept across a co_await, during
// which the object may be destroyed.
const platform::Spline* CurveOf(const engine::Handle<GameSpline>& handle) {
    GameSpline* spline = handle.Get();
    platform::SplineComponent* track = spline != nullptr ? spline->TrackSpline() : nullptr;
    return track != nullptr ? &track->GetSpline() : nullptr;
}

// Answers true when there is no spline or no track component, because the wait in BuildSegment
// ends only on true; answering false would leave that join, and buildInProgress with it, pending
// for good.
bool SplineReady(const engine::Handle<GameSpline>& handle) {
    GameSpline* spline = handle.Get();
    if (spline == nullptr) return true;  // gone: nothing to wait for
    platform::SplineComponent* track = spline->TrackSpline();
    return track == nullptr || track->IsInitialized();
}

// The configured width wins over the level's own. The joint offset and the straight replacement
// spline both take their width from here, so they stay on the same scale.
float TileWidth(const Level& level) {
    if (const ConfigDatabase* config = ConfigDatabase::Instance()) return config->levelConfig.tileWidth;
    return level.TileWidth();
}

}  // namespace

void EndlessController::Reflect(engine::FieldVisitor& v) {
    v.Field("distanceToSpawn", distanceToSpawn);
    v.Field("distanceToDespawn", distanceToDespawn);
}

void EndlessController::Awake() { instance = this; }

void EndlessController::OnDestroy() {
    // The ball controller can outlive this component, so its listener is taken off here.
    if (BallController* listened = listenedController.Get()) listened->onBallAction.Remove(ballActionToken);
    ballActionToken = {};
    // A newer component may already have put itself into instance in its Awake; only the current
    // holder clears it.
    if (instance.Get() == this) instance = nullptr;
}

EndlessController* EndlessController::Instance() {
    if (EndlessController* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    EndlessController* found = engine::World::Current().FindObjectOfType<EndlessController>();
    // Storing a null result does no harm: the next call finds the cache empty and searches again.
    instance = found;
    return found;
}

LevelController* EndlessController::GetLevelController() const { return levelController.Get(); }

Level* EndlessController::CurrentLevel() const {
    LevelController* levels = levelController.Get();
    return levels != nullptr ? levels->level.Get() : nullptr;
}

SegmentDatabase* EndlessController::Database() const { return SegmentDatabase::Instance(); }

std::optional<Position> EndlessController::BallCell() const {
    // A host's answer is final: when it reports no cell, the result is empty and the ball
    // controllers below are not asked.
    if (const IEndlessRunHost* host = runHost.Get()) return host->EndlessBallCell();
    BallController* balls = ballController.Get();
    if (balls == nullptr) balls = listenedController.Get();
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    if (ball == nullptr) return std::nullopt;
    return ball->GetPosition();
}

// ---- set-up

void EndlessController::Initialize(LevelController* levels) { levelController = levels; }

void EndlessController::Initialize(LevelController* levels, bool isEndless, bool isRestarted) {
    levelController = levels;
    // A restart may come while a join of the earlier attempt is still running: it belongs to
    // a view that is being replaced, and left running it would keep buildInProgress set.
    StopCoroutine(appendRoutine);
    // A stopped coroutine never reaches its own buildInProgress reset, which is why the flag is
    // cleared by hand below. rightMost is not touched here; GenerateFirst sets it afterwards.
    StopCoroutine(warmupRoutine);
    appendRoutine = {};
    warmupRoutine = {};
    buildInProgress = false;
    toFree.clear();
    liveSegments.clear();
    (void)isRestarted;  // the listener of the first attempt stays registered (ListenToBallActions)
    if (isEndless) {
        ListenToBallActions();
        // Warmup waits frames before it acts, which gives the caller time to build the view.
        // Should the ball or the level still be absent then, OnBallAction returns without effect.
        warmupRoutine = StartCoroutine(Warmup());
    }
    if (IRunEnvironment* environment = gameObject()->world().FindObjectOfType<IRunEnvironment>()) {
        environment->Initialize(false, ThemeId::Laboratory, 1, std::nullopt);
    }
}

void EndlessController::ListenToBallActions() {
    BallController* balls = ballController.Get();
    if (balls == nullptr && gameObject() != nullptr) balls = gameObject()->world().FindObjectOfType<BallController>();
    if (balls == nullptr) {
        Logger::LogWarning(kPrefix + "no ball controller to follow");
        return;
    }
    // Registering twice with the same controller would handle each ball action twice, so a restart
    // with an unchanged controller leaves here.
    if (listenedController.Get() == balls && ballActionToken) return;
    if (BallController* previous = listenedController.Get()) previous->onBallAction.Remove(ballActionToken);
    // The listener holds a handle rather than a raw this, so an action raised after this component
    // is gone finds null and does nothing.
    engine::Handle<EndlessController> self(this);
    ballActionToken = balls->onBallAction.Add([self](BallAction action) {
        if (EndlessController* controller = self.Get()) controller->OnBallAction(action);
    });
    listenedController = balls;
}

// The flag is ignored. With five columns, indices 0 to 4, rightMost gets index 4, so the first
// joined segment starts at index 5.
std::shared_ptr<LevelData> EndlessController::GenerateFirst(bool /*generateRandomStuffToWarmUpPools*/) {
    std::shared_ptr<LevelData> warmup = CreateWarmup(kWarmupLength);
    rightMost = warmup->tiles->GetRightMost();
    return warmup;
}

std::shared_ptr<LevelData> EndlessController::CreateWarmup(int32_t lenght) {
    auto level = std::make_shared<LevelData>();
    level->tiles = std::make_shared<SparseMatrixTileData>();
    for (int32_t index = 0; index < lenght; ++index) {
        level->CreateTile(TileData::Make(Position(index, 0, 0), TileType::Empty));
        level->CreateTile(TileData::Make(Position(index, 1, 0), TileType::Basic));
    }
    // The loop has already put a Basic tile into this cell, so Start has to come after it to be
    // what the cell ends up holding.
    level->CreateTile(TileData::Make(Position(0, 1, 0), TileType::Start));
    level->tiles->RecalculateBoundsOnDelete();
    level->AddSpline(0, SplineData(std::string(kWarmupSpline)));
    return level;
}

// Has to run before the first join: BuildSegment takes its starting point and direction from the
// view's last segment. The warm-up is not entered in liveSegments, so ReleasePassedSegments does
// not handle its spline.
void EndlessController::RegisterWarmupSegment(Level& level, const LevelData& warmup) {
    const Position left = warmup.tiles ? warmup.tiles->GetLeftMost() : Position();
    const Position right = warmup.tiles ? warmup.tiles->GetRightMost() : Position();
    level.AddNewSegmentSpline(std::make_shared<Level::RuntimeSegment>(left, right, level.Spline()));
}

// Gives the track its first growth before the ball has moved. With the ball at index 0, rightMost
// at index 4 and a spawn distance of 10, the first call starts a join; the second starts another
// only if the first has finished and the end is still too near.
engine::Routine EndlessController::Warmup() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    OnBallAction(BallAction());
    co_await engine::NextFrame();
    OnBallAction(BallAction());
}

// ---- joining

int32_t EndlessController::PrepareSegment(LevelData& segment) const {
    if (!segment.tiles) segment.tiles = std::make_shared<SparseMatrixTileData>();
    // Trims the caller's segment in place, and does so before the shift is measured, since empty
    // outer columns would otherwise count as its first column. Without a level the shift is 0.
    segment.tiles->Trim();
    const Level* level = CurrentLevel();
    const LevelData* data = level != nullptr ? level->Data() : nullptr;
    return data != nullptr ? data->CalculateShiftOnY(segment) : 0;
}

GameSpline* EndlessController::InstantiateSegmentSpline(Level& level, const LevelData& segment) {
    engine::World& world = level.gameObject()->world();
    const SplineData* entry = segment.splinesForLayer.Find(0);
    const std::string name = entry != nullptr ? entry->prefabName.value_or("") : "";
    GameSpline* templ = name.empty() ? nullptr : GameSplineTemplates::Load(name);
    engine::GameObject* go = nullptr;
    if (templ != nullptr) {
        go = world.Instantiate(*templ->gameObject());
    } else {
        // Every join continues from the previous segment's spline, so a segment without one
        // is laid along a straight line of its own length instead.
        Logger::LogError(kPrefix + "the segment has no usable layer-0 spline (\"" + name +
                         "\"); it is joined along a straight line");
        const float w = TileWidth(level);
        // Two columns is the least used, so the two control points never coincide and the line
        // keeps a direction for the next join. A GetLength(0) of 9 gives a line ten tile widths
        // long; 0 gives two.
        const int32_t columns = segment.tiles ? segment.tiles->GetLength(0) + 1 : 2;
        go = world.CreateGameObject("Straight segment spline");
        auto* track = go->AddComponent<platform::SplineComponent>();
        platform::Spline& curve = track->GetSpline();
        curve.SetInterpolation(platform::SplineInterpolation::Linear);
        platform::SplineControlPoint first;
        curve.Append(first);
        platform::SplineControlPoint last;
        last.position = engine::Vector3(w * static_cast<float>(columns > 1 ? columns : 2), 0.0f, 0.0f);
        curve.Append(last);
        go->AddComponent<GameSpline>();
    }
    // A template without a GameSpline yields null. BuildSegment accepts that and joins the cells
    // without a spline of their own.
    GameSpline* spline = go != nullptr ? go->GetComponent<GameSpline>() : nullptr;
    if (spline == nullptr) return nullptr;
    spline->Initialize(nullptr);
    // Under the view, so that it ends with it (an endless restart replaces the view). The
    // control points are world positions: the parent does not move them.
    go->transform()->SetParent(level.transform(), true);
    return spline;
}

// Positions the spline and registers the runtime segment first, then waits, and only then puts the
// cells on the track. The data is taken by value so that the coroutine keeps the segment alive
// across the wait. Each way out clears buildInProgress, since OnBallAction relies on that to join
// again.
engine::Routine EndlessController::BuildSegment(int32_t startX, int32_t shiftY, std::shared_ptr<LevelData> data,
                                                bool end) {
    Level* level = CurrentLevel();
    if (level == nullptr || level->Data() == nullptr || !data) {
        Logger::LogError(kPrefix + "no level or no segment to join");
        buildInProgress = false;
        co_return;
    }
    // The raw level pointer is good only until the wait below; this handle tells afterwards
    // whether the view still exists.
    engine::Handle<Level> view(level);
    // 1. the segment's spline
    engine::Handle<GameSpline> spline(InstantiateSegmentSpline(*level, *data));

    // 2. the segment's own extent
    if (!data->tiles) data->tiles = std::make_shared<SparseMatrixTileData>();
    // The extent is read in the segment's own coordinates, before an End tile is added and before
    // the cells move. Later steps depend on these unshifted values.
    data->tiles->RecalculateBoundsOnDelete();
    const Position left = data->tiles->GetLeftMost();
    const Position right = data->tiles->GetRightMost();

    // 3. where the previous segment's spline ends, and one tile width on along its direction
    const Level::RuntimeSegmentPtr previous = level->GetLastSegment();
    // Must be worked out before the new segment is registered, because GetLastSegment would then
    // return the new one.
    const engine::Vector3 endOfPrevious =
        level->GetWorldCoordsForPosition(previous ? previous->end : rightMost).position;
    engine::Vector3 onward = engine::Vector3::Zero();
    if (const platform::Spline* curve = previous ? CurveOf(previous->spline) : nullptr) {
        onward = curve->GetTangentAtRelative(1.0f) * TileWidth(*level);
    } else {
        Logger::LogException(kPrefix + "the previous segment has no spline; the new one starts at its end");
    }

    // 4. the new spline begins there, without rotation
    if (GameSpline* n = spline.Get()) {
        if (platform::SplineComponent* track = n->TrackSpline()) {
            platform::Spline& curve = track->GetSpline();
            for (int slot = 0; slot < curve.ControlPointCount(); ++slot) {
                // Each point keeps its own offset. If the previous spline ends at x = 10 along the
                // x axis, with a unit tangent and a tile width of 2, a point at x = 4 moves to 10
                // + 2 + 4 = 16.
                curve.SetPosition(slot, endOfPrevious + onward + curve.GetPosition(slot));
            }
        }
    }

    // 5. the runtime segment
    auto segment = std::make_shared<Level::RuntimeSegment>(
        Position(left.index + startX + 1, left.height + shiftY, left.layer),
        Position(right.index + startX + 1, right.height + shiftY, right.layer), spline);
    level->AddNewSegmentSpline(segment);
    liveSegments.push_back(segment);

    // 6.
    LevelData* track = level->Data();
    track->tiles->RecalculateBoundsOnDelete();
    // The new cells are not on the track yet, so this still finds the old end; step 12 reads it
    // again once they are.
    rightMost = track->tiles->GetRightMost();

    // 7. wait for the spline
    co_await engine::WaitUntil([spline] { return SplineReady(spline); });
    // The view may have been replaced during the wait, so level and track are both fetched anew.
    level = view.Get();
    if (level == nullptr || level->Data() == nullptr) {
        buildInProgress = false;
        co_return;
    }
    track = level->Data();

    // 8., 9. environment and ground
    if (IRunEnvironment* environment = gameObject()->world().FindObjectOfType<IRunEnvironment>()) {
        if (data->environmentName && !data->environmentName->empty()) {
            std::weak_ptr<Level::RuntimeSegment> weak = segment;
            // Runs on the environment, so stopping this component's routines does not stop the
            // load. The weak pointer lets a late result be dropped when the segment has already
            // gone.
            environment->StartCoroutine(environment->LoadSegmentEnvironment(
                data->environmentName, spline.Get(), [weak](const IRunEnvironment::ItemObjects& items) {
                    if (auto s = weak.lock()) s->OnEnvLoadSuccess(items);
                }));
        }
        if (GameSpline* n = spline.Get()) environment->CreateGround(n);
    }

    // 10. the End tile, in the segment's own coordinates
    if (end) data->CreateTile(TileData::Make(Position(right.index + 1, right.height, right.layer), TileType::End));

    // 11. every cell moves onto the track, in storage order. A cell that reads empty is left
    // out: storing it would only clear whatever the track holds at its new cell.
    for (const TileDataPtr& tile : *data->tiles) {
        if (!tile || (tile->type == TileType::Empty && tile->IsEmpty())) continue;
        // Moves the tile object itself, so a segment can be joined once only; a second pass would
        // add the shift again. With startX 4, segment index 0 becomes 5 and index 9 becomes 14.
        tile->position.index += startX + 1;
        tile->position.height += shiftY;
        track->CreateTile(tile);
    }

    // 12.
    track->tiles->RecalculateBoundsOnDelete();
    rightMost = track->tiles->GetRightMost();

    // 13. the spline and the environment items go with the segment's last tile
    if (Tile* last = level->GetTile(rightMost)) {
        // Relies on rightMost having just been refreshed: it now names the last cell of this
        // segment, or its End tile.
        if (GameSpline* n = spline.Get()) last->stuffToDestroy.push_back(n->gameObject());
        last->segment = segment;
    }

    // 14.
    level->Prepare();
    level->Beautify();
    // Cleared last, so that no ball action can start a join on a half-finished track.
    buildInProgress = false;
}

// ---- endless growth

void EndlessController::OnBallAction(BallAction /*action*/) {
    // Freeing is skipped during a join as well. Nothing is lost, because the next handled action
    // compares all cells with the ball's position at that time.
    if (buildInProgress) return;
    const std::optional<Position> ball = BallCell();
    if (!ball) return;
    lastPlayerPos = *ball;
    Level* level = CurrentLevel();
    LevelData* data = level != nullptr ? level->Data() : nullptr;
    if (data == nullptr) return;

    if (data->tiles) {
        for (const TileDataPtr& tile : *data->tiles) {
            // The index test is needed because cells far ahead of the ball also exceed the
            // distance. Positions are collected first and removed after the loop, so the tiles are
            // not changed while being walked.
            if (tile && tile->position.index < ball->index && tile->position.DistanceTo(*ball) > distanceToDespawn) {
                toFree.push_back(tile->position);
            }
        }
    }
    for (const Position& p : toFree) data->RemoveTileAtPosition(p);
    toFree.clear();
    // With the ball at index 20 and a despawn distance of 3 this passes 17: a segment ending at 16
    // is released, one ending at 17 stays.
    ReleasePassedSegments(ball->index - distanceToDespawn);

    if (ball->DistanceTo(rightMost) < distanceToSpawn) {
        buildInProgress = true;
        SegmentDatabase* database = Database();
        std::shared_ptr<LevelData> segment =
            database != nullptr ? database->ReadSegment(database->RandomSegment(rightMost.index)) : nullptr;
        if (!segment) {
            Logger::LogError(kPrefix + "no segment to append to the endless track");
            // Without this reset the failed attempt would block each later ball action.
            buildInProgress = false;
            return;
        }
        // Computed in its own statement because the call below moves segment away, and the order
        // in which arguments are evaluated is not fixed.
        const int32_t shiftY = PrepareSegment(*segment);
        appendRoutine = StartCoroutine(BuildSegment(rightMost.index, shiftY, std::move(segment), false));
    }
}

void EndlessController::ReleasePassedSegments(int32_t firstLiveIndex) {
    // The last joined segment stays: the next join continues from its spline.
    IRunEnvironment* environment = nullptr;
    // Segments are stored in joining order, so the loop can stop at the first one that still
    // reaches firstLiveIndex.
    while (liveSegments.size() > 1 && liveSegments.front() && liveSegments.front()->end.index < firstLiveIndex) {
        if (GameSpline* spline = liveSegments.front()->spline.Get()) {
            // The ground laid under the passed segment goes with it (pieces the next segment
            // shares stay).
            if (environment == nullptr) environment = gameObject()->world().FindObjectOfType<IRunEnvironment>();
            // The ground is looked up by its spline, so it is released while the spline still
            // exists.
            if (environment != nullptr) environment->ReleaseGround(spline);
            spline->gameObject()->world().Destroy(spline->gameObject());
        }
        liveSegments.pop_front();
    }
}

}  // namespace tilehop
