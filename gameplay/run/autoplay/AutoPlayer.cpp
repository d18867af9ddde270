#include "gameplay/run/autoplay/AutoPlayer.h"

#include "engine/headless/InputScript.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallActionHelper.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"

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

void OraclePlayer::WhilePlaying(GameController& game, engine::InputScript& script) {
    BallController* balls = game.ballController.Get();
    BeatController* clock = game.beatController.Get();
    const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
    const LevelData* data = balls != nullptr ? balls->GetLevelData() : nullptr;
    if (ball == nullptr || clock == nullptr || data == nullptr) return;
    const float beatTime = balls->BeatTime();
    if (!(beatTime > handledBeatTime)) return;
    handledBeatTime = beatTime;
    const BallActionType action = BallActionHelper::GetActionForTile(*data, ball->GetPosition());
    if (action != BallActionType::JumpUp && action != BallActionType::JumpForward) return;
    // The clock counts from the run's start; the input script counts game time.
    const double clockToGame = engine::Time::TimeAsDouble() - static_cast<double>(clock->CurrentTime());
    script.TapAtTime(static_cast<double>(beatTime) + tapOffset + clockToGame);
    CountTap();
}
