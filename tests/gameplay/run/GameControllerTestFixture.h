#pragma once
// A headless game scene per test: a fresh world with the game's scenes, a save folder of its
// own, and a run session that loads the game scene with a payload and plays it.
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "app/HeadlessGame.h"
#include "app/RunSession.h"
#include "core/save/SaveManager.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/ball/BallActionHelper.h"
#include "gameplay/beat/BeatTimeline.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Obstacle.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/autoplay/AutoPlayer.h"

namespace tilehop {

class GameRunFixture : public ::testing::Test {
  protected:
    struct Game {
        engine::World world;
        engine::HeadlessRunner runner;
        RunSession session;
        explicit Game(double fps) : runner(world, 1.0 / fps), session(runner, nullptr) {
            HeadlessGame::RegisterGame(world);
        }
    };

    void SetUp() override {
        engine::Application::ResetPathsForTests();
        engine::Application::SetPersistentDataPath(saveDir.Path());
    }
    void TearDown() override {
        game.reset();
        engine::Application::ResetPathsForTests();
    }

    // A new world (the previous one, if any, goes first) with the game scene loading.
    void StartStage(int pack, int level, double fps = 60.0) {
        NewWorld(fps);
        game->session.Load(StagePayload(pack, level));
    }
    void NewWorld(double fps = 60.0) {
        game.reset();
        game = std::make_unique<Game>(fps);
    }
    static std::shared_ptr<engine::AnyTable> StagePayload(int pack, int level) {
        GameRunOptions options;
        options.pack = pack;
        options.level = level;
        std::string error;
        auto payload = RunSession::PayloadFor(options, error);
        EXPECT_TRUE(payload) << error;
        return payload;
    }
    RunResult Play(AutoPlayer& player, double maxSeconds = 120.0) {
        return game->session.RunUntilEnd(player, maxSeconds);
    }
    // Runs frames until the predicate holds (false when it did not within maxFrames).
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        return game->runner.RunUntil(done, maxFrames);
    }
    bool RunUntilInitialized() {
        return RunUntil([] {
            GameController* c = GameController::Instance();
            return c != nullptr && c->InitializationDone();
        });
    }
    static GameController& Controller() {
        GameController* c = GameController::Instance();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static float BeatLength() { return BeatTimeline(GameController::BPM).GetBeatLength(); }

    // Walking the level with steps from its start: the cell of the first obstacle the ball
    // needs a tap for and whether it is a stair (else a spike).
    struct Obstacle1 {
        int32_t index = -1;
        bool stair = false;
    };
    static Obstacle1 FirstObstacle(const LevelData& data) {
        Position c = data.StartPosition();
        for (int guard = 0; guard < 10000 && !data.IsEndTile(c); ++guard) {
            if (Obstacle::IsStair(data, c)) return {c.index + 1, true};
            if (Obstacle::IsSpike(data, c)) return {c.index + 1, false};
            const Position air(c.index + 1, c.height + 1, c.layer);
            c = Position(c.index + 1, data.GetTargetHeightForTile(air), c.layer);
        }
        return {};
    }

    testutil::TempDir saveDir;
    std::unique_ptr<Game> game;
};

}  // namespace tilehop
