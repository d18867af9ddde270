#pragma once
// A game-like scene for the segment generator: a level controller, the generator, and the
// shipped segment database (or one whose draws are recorded), over the packaged assets with a
// writable resources mirror for daily documents. The ball is a cell the test moves.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SegmentDatabaseTestFixture.h"
#include "core/save/FileManager.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/template/Templates.h"
#include "gameplay/generation/DailyTrack.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/LevelViewTestFixture.h"
#include "gameplay/run/LevelController.h"

namespace tilehop {

namespace gentest {

// The run a track is grown for: the ball's cell is the fixture's.
class GeneratorTestRun : public engine::Component, public IEndlessRunHost {
    ENGINE_COMPONENT(GeneratorTestRun)
  public:
    const std::optional<Position>* ball = nullptr;
    std::optional<Position> EndlessBallCell() const override { return ball != nullptr ? *ball : std::nullopt; }
};

class GeneratorFixture : public LevelViewTestBase {
  protected:
    void SetUp() override {
        LevelViewTestBase::SetUp();
        FileManager::SetResourcesRoot(resources.Path());
        database = MakeDatabase();
        ASSERT_NE(database, nullptr);
        MakeScene();
    }
    void TearDown() override {
        FileManager::SetResourcesRoot("");
        LevelViewTestBase::TearDown();
    }

    // The shipped database, optionally recording its draws into `draws`.
    SegmentDatabase* MakeDatabase(bool record = false) {
        engine::GameObject* copy = engine::Templates::Instantiate(SegmentDatabase::kTemplateResource);
        SegmentDatabase* db = copy != nullptr ? copy->GetComponent<SegmentDatabase>() : nullptr;
        if (db != nullptr && record) {
            db->SetRandomFactory(
                [this](int32_t seed) { return std::make_shared<segtest::RecordingRandom>(seed, draws); });
        }
        return db;
    }

    // A fresh level controller and generator (the database stays).
    void MakeScene() {
        levels = world.CreateGameObject("Level Controller")->AddComponent<LevelController>();
        generator = world.CreateGameObject("Endless Controller")->AddComponent<EndlessController>();
        auto* run = world.CreateGameObject("Run")->AddComponent<GeneratorTestRun>();
        run->ball = &ball;
        generator->SetRunHost(run);
    }

    // The daily payload of 2020-01-01 + dayOffset days with the Easy weight set.
    DailyChallengeData Daily(int dayOffset, int32_t tiles, int32_t coins,
                             DailyChallengeDifficulty difficulty = DailyChallengeDifficulty::Easy) {
        auto weight = std::make_shared<Weight>(database->dailyWeightEntries.at(static_cast<size_t>(difficulty)));
        return DailyChallengeData(platform::DateTime(2020, 1, 1).AddDays(dayOffset), weight, coins, tiles, difficulty);
    }

    // Runs a routine hosted by the generator to its end.
    void Run(engine::Routine routine, int maxFrames = 400) {
        engine::RoutineHandle h = generator->StartCoroutine(std::move(routine));
        for (int i = 0; i < maxFrames && world.Routines().IsRunning(h); ++i) StepFrames(1);
        ASSERT_FALSE(world.Routines().IsRunning(h)) << "the routine did not end";
    }

    // Builds the daily track of a fresh scene and gives its text.
    std::string BuildDailyText(const DailyChallengeData& data) {
        MakeScene();
        Run(generator->BuildTrack(*levels, data, false));
        const LevelData* track = Track();
        return track != nullptr ? DailyTrack::Describe(*track) : std::string();
    }

    Level* View() const { return levels->level.Get(); }
    LevelData* Track() const { return View() != nullptr ? View()->Data() : nullptr; }

    testutil::TempDir resources;
    SegmentDatabase* database = nullptr;
    LevelController* levels = nullptr;
    EndlessController* generator = nullptr;
    std::optional<Position> ball;
    std::vector<std::string> draws;
};

}  // namespace gentest

}  // namespace tilehop
