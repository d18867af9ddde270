/*
 * Builds and dismantles the audio scene that the test fixtures derive from. Nothing is set up
 * until a test or derived SetUp() calls Open(), which resets the process-wide paths, pools and
 * mute flag, opens the output and then fills a new world. Tests then step time through `run` and
 * read what reached the pools through Calls(). TearDown() resets the same global state, so one
 * test's settings don't leak into the next.
 */
#pragma once
// A scene with the game's audio object (the audio database with the checked-in rows and the
// front end) on the headless output, the call log on, fresh sound pools and a private save
// folder. Optionally a beat clock at the game's tempo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/native/SoundPoolBridgePlayer.h"
#include "audio/sources/AudioDatabase.h"
#include "audio/sources/NativeAudioSource.h"
#include "audio/sources/NativeSourceManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/beat/BeatTimeline.h"

namespace tilehop {

class AudioScene : public ::testing::Test {
  protected:
    // Seconds per beat: 60 / 177 is about 0.339 s, or roughly 20.3 of the runner's 1/60 s frames.
    static constexpr double kBeat = 60.0 / 177.0;

    void Open(double captureSeconds = 0.0) {
        engine::Application::ResetPathsForTests();
        engine::Application::SetPersistentDataPath(saves.Path());
        SoundPoolBridgePlayer::ResetForTests();
        NativeAudioSource::DirectMute(false);
        engine::HeadlessAudioOptions options;
        options.captureSeconds = captureSeconds;
        out = &engine::Audio::OpenHeadless(options);
        engine::Audio::Calls().SetEnabled(true);
        world = std::make_unique<engine::World>();
        run = std::make_unique<engine::HeadlessRunner>(*world, 1.0 / 60.0);
        engine::GameObject* root = world->CreateGameObject("Audio");
        db = root->AddComponent<AudioDatabase>();
        auto rows = engine::Resources::LoadJson("Databases/Audio Rows");
        // A failed ASSERT returns from Open() only, so the calling test carries on with `front`
        // still null.
        ASSERT_TRUE(rows.has_value());
        ASSERT_TRUE(db->LoadRows(*rows));
        front = root->AddComponent<NativeSourceManager>();
        front->Initialize(1, NativeAudioType::Music);
        front->Initialize(3, NativeAudioType::Sound);
        front->Initialize(2, NativeAudioType::Voice);
    }

    BeatController* AddClock() {
        clock = world->CreateGameObject("Beat Controller")->AddComponent<BeatController>();
        // The tempo is written out again here and must stay equal to the one in kBeat.
        clock->Initialize(BeatTimeline(177.0f));
        return clock;
    }

    std::vector<const engine::AudioCall*> Calls(const char* pool, const char* op) const {
        return engine::Audio::Calls().Find("pool", op, pool);
    }

    void TearDown() override {
        // The runner was built on *world, so it goes first.
        run.reset();
        world.reset();
        SoundPoolBridgePlayer::ResetForTests();
        NativeAudioSource::DirectMute(false);
        engine::Audio::Close();
        engine::Application::ResetPathsForTests();
    }

    testutil::TempDir saves;
    engine::HeadlessAudioOutput* out = nullptr;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::HeadlessRunner> run;
    // This and the pointers below are borrowed: the components belong to objects in `world` and
    // dangle once it is reset.
    AudioDatabase* db = nullptr;
    NativeSourceManager* front = nullptr;
    BeatController* clock = nullptr;
};

}  // namespace tilehop
