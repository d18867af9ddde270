#include "gameplay/run/autoplay/AutoPlayer.h"

#include <cmath>

#include "engine/headless/InputScript.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallActionHelper.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Obstacle.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"

namespace tilehop {

void AutoPlayer::AfterFrame(engine::InputScript& script) {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    if (game->state != GameState::Playing) OnNotPlaying();

    const bool waitingToStart = game->state == GameState::Initialized || game->state == GameState::BallAppeared;
    if (waitingToStart && game->InitializationDone()) {
        const GameInputController* input = game->inputController.Get();
        const int64_t frame = engine::Time::FrameCount();
        // Taps count once the input is on and the dead time after the initialisation is over;
        // one tap at a time, so the first has shown its effect before the next.
        if (input != nullptr && input->inputEnaled && engine::Time::GameTime() >= game->startTimer + game->startDelay &&
            frame - lastStartTapFrame >= 3) {
            script.TapAtFrame(frame + 1);
            lastStartTapFrame = frame + 1;
            CountTap();
        }
        return;
    }
    if (game->state == GameState::Playing) WhilePlaying(*game, script);
}

namespace {

// Whether the cell will hold a tile on beat `beat`. Sliding tiles change sides on the beats
// whose index is 0 modulo 4 (away from home) and 2 modulo 4 (back home) before the ball
// moves, so their cells are read as they will be then.
bool FilledOnBeat(const LevelData& data, const Position& cell, int32_t beat) {
    for (const Position& home : data.movingTiles) {
        if (home.layer != cell.layer || home.height != cell.height) continue;
        if (home.index < cell.index - 1 || home.index > cell.index + 1) continue;
        const TileDataPtr tile = data.GetTile(home);
        if (!tile) continue;
        const MovingTileData& moving = tile->movingTileData;
        const Position far(home.index + (moving.originalState == MovingTileState::Left ? 1 : -1), home.height,
                           home.layer);
        if (cell != home && cell != far) continue;
        const int32_t m = beat % 4;
        const bool away = m == 0 || (m != 2 && moving.state != moving.originalState);
        return cell == home ? !away : away;
    }
    return !data.IsEmptyAt(cell);
}

// The move the ball's cell calls for on beat `beat`: a jump up before a stair, a jump
// forward before a spike, else a step.
BallActionType NeededMove(const LevelData& data, const Position& cell, int32_t beat) {
    if (FilledOnBeat(data, Position(cell.index + 1, cell.height + 1, cell.layer), beat)) return BallActionType::JumpUp;
    if (Obstacle::IsSpike(data, cell)) return BallActionType::JumpForward;
    return BallActionType::Step;
}

}  // namespace

namespace {

// The tutorial's first section asks for perfect taps on flat track until its goal is met.
bool PracticesTaps(const GameController& game) {
    return game.IsTutorial() && game.TutorialSection() == 0 && !game.TutorialSectionPerfectDone();
}

// A tap here is a jump forward that lands on plain track of the same height, two cells on.
bool SafeJumpOnFlat(const LevelData& data, const Position& at) {
    for (int32_t step = 1; step <= 3; ++step) {
        if (data.GetTile(at.index + step, at.height, at.layer)->type != TileType::Basic) return false;
        if (!data.IsEmptyAt(Position(at.index + step, at.height + 1, at.layer))) return false;
    }
    return true;
}

}  // namespace

void OraclePlayer::WhilePlaying(GameController& game, engine::InputScript& script) {
    BallController* balls = game.ballController.Get();
    BeatController* clock = game.beatController.Get();
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    const LevelData* data = balls != nullptr ? balls->GetLevelData() : nullptr;
    if (ball == nullptr || clock == nullptr || data == nullptr) return;
    const float beatTime = balls->BeatTime();
    if (!(beatTime > handledBeatTime)) return;
    handledBeatTime = beatTime;
    const BallActionType action = NeededMove(*data, ball->GetPosition(), balls->CurrentBeatIndex() + 1);
    if (action != BallActionType::JumpUp && action != BallActionType::JumpForward &&
        !(PracticesTaps(game) && SafeJumpOnFlat(*data, ball->GetPosition())))
        return;
    // The clock counts from the run's start; the input script counts game time.
    const double now = engine::Time::TimeAsDouble();
    const double target = static_cast<double>(beatTime) + tapOffset + (now - static_cast<double>(clock->CurrentTime()));
    if (tapOffset >= 0.0) {
        // The clock is single precision (a few microseconds at 40 s): a tap aimed at a frame's
        // very start must not slip into the next frame by that rounding.
        script.TapAtTime(target - kClockRounding);
    } else {
        // Input is read once per frame: an early tap goes into the last frame at or before its
        // time, so that it is never nearer the beat than asked for.
        const double dt = static_cast<double>(engine::Time::UnscaledDeltaTime());
        int64_t frames = dt > 0.0 ? static_cast<int64_t>(std::floor((target - now) / dt + 1e-6)) : 1;
        if (frames < 1) frames = 1;
        script.TapAtFrame(engine::Time::FrameCount() + frames);
    }
    CountTap();
}

}  // namespace tilehop
