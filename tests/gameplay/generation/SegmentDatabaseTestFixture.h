#pragma once
// Helpers for the segment database tests: a generator that records every draw, and a fixture
// that builds databases the way a scene does (a template copied into the scene, which wakes it).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/io/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "platform/random/SeededRandom.h"

namespace tilehop {

namespace segtest {

class RecordingRandom : public platform::SeededRandom {
  public:
    RecordingRandom(int32_t seed, std::vector<std::string>& log) : SeededRandom(seed), log_(log) {}
    int32_t Next() override {
        log_.push_back("Next()");
        return SeededRandom::Next();
    }
    int32_t Next(int32_t maxValue) override {
        log_.push_back("Next(" + std::to_string(maxValue) + ")");
        return SeededRandom::Next(maxValue);
    }
    int32_t Next(int32_t minValue, int32_t maxValue) override {
        log_.push_back("Next(" + std::to_string(minValue) + ", " + std::to_string(maxValue) + ")");
        return SeededRandom::Next(minValue, maxValue);
    }
    double NextDouble() override {
        log_.push_back("NextDouble()");
        return SeededRandom::NextDouble();
    }

  private:
    std::vector<std::string>& log_;
};

inline std::vector<Segment> Named(const std::string& prefix, int count) {
    std::vector<Segment> out;
    for (int i = 1; i <= count; ++i) out.emplace_back(prefix + "_" + std::to_string(i));
    return out;
}

inline Weight MakeWeight(float difficulty, std::vector<WeightForDifficulty> weights) {
    Weight w;
    w.difficulty = difficulty;
    w.weights = std::move(weights);
    return w;
}

class SegmentDatabaseFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetPathsForTests();
        FileManager::SetResourcesRoot("");
        Varel::DebugMode::ResetForTests();
    }
    void TearDown() override {
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }

    // Three curves, two noise entries, two weight sets, three daily sets, two segments per bucket.
    static void FillSmall(SegmentDatabase& db) {
        DifficultyCurve rising;
        rising.curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 1.0f);
        DifficultyCurve flatLow;
        flatLow.curve = engine::AnimationCurve::Constant(0.0f, 100.0f, 0.1f);
        DifficultyCurve flatHigh;
        flatHigh.curve = engine::AnimationCurve::Constant(0.0f, 100.0f, 0.9f);
        db.difficultyCurves = {rising, flatLow, flatHigh};
        NoiseEntry quiet;
        quiet.amplitude = 0.05f;
        quiet.frequency = 0.1f;
        NoiseEntry loud;
        loud.amplitude = 0.3f;
        loud.frequency = 0.07f;
        db.noiseEntries = {quiet, loud};
        // Given out of order: Initialize sorts them.
        db.weightEntries = {MakeWeight(0.5f, {{Difficulty::HARD, 0.5f}, {Difficulty::VERY_HARD, 0.5f}}),
                            MakeWeight(0.0f, {{Difficulty::VERY_EASY, 0.5f}, {Difficulty::EASY, 0.5f}})};
        db.dailyWeightEntries = {MakeWeight(0.0f, {{Difficulty::VERY_EASY, 1.0f}}),
                                 MakeWeight(0.5f, {{Difficulty::MEDIUM, 1.0f}}),
                                 MakeWeight(1.0f, {{Difficulty::VERY_HARD, 1.0f}})};
        db.veryEasySegments = Named("ve", 2);
        db.easySegments = Named("e", 2);
        db.meduimSegments = Named("m", 2);
        db.hardSegments = Named("h", 2);
        db.veryHardSegments = Named("vh", 2);
    }

    // A database as a scene gets it: fields set on a template, the copy woken in the scene.
    SegmentDatabase* Make(const std::function<void(SegmentDatabase&)>& fill) {
        engine::GameObject* source = world.CreateTemplateObject("Segment Database");
        fill(*source->AddComponent<SegmentDatabase>());
        engine::GameObject* copy = world.Instantiate(*source);
        return copy ? copy->GetComponent<SegmentDatabase>() : nullptr;
    }

    // Routes the database's generator through a recorder and reseeds it.
    void Record(SegmentDatabase& db, int32_t seed, const Weight* forced = nullptr) {
        draws.clear();
        db.SetRandomFactory([this](int32_t s) { return std::make_shared<RecordingRandom>(s, draws); });
        db.InitWithSeed(seed, forced);
    }

    engine::World world;
    std::vector<std::string> draws;
};

}  // namespace segtest

}  // namespace tilehop
