#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "AudioContent.h"
#include "app/GameRunOptions.h"
#include "app/HeadlessGame.h"
#include "audio/ToneLevel.h"
#include "audio/native/SoundPoolBridgePlayer.h"
#include "engine/audio/Audio.h"
#include "engine/audio/HeadlessAudioOutput.h"
#include "engine/audio/WavWriter.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

using testutil::PowerAt;

std::string FirstArg(const engine::AudioCall* c) { return c->args.substr(0, c->args.find(',')); }

// A whole headless run of the first level, heard on the offline render: the selected track's
// cuts start in ring order with their bass notes, coin pickups sound the coin (and nothing else
// does), and the mix never reaches the clamp.
TEST(RunAudio, AHeadlessRunPlaysItsCutRingAndTheCoinSound) {
    engine::Application::ResetPathsForTests();
    testutil::TempDir saves;
    engine::HeadlessAudioOptions options;
    options.captureSeconds = 60.0;
    engine::HeadlessAudioOutput& out = engine::Audio::OpenHeadless(options);
    engine::Audio::Calls().SetEnabled(true);
    GameRunOptions o;
    o.saveDir = saves.Path();
    std::ostringstream text, err;
    ASSERT_EQ(HeadlessGame::Run(o, text, err), 0) << err.str();
    out.Flush();
    int clamped = 0;
    for (float v : out.Captured()) clamped += std::fabs(v) >= 1.0f ? 1 : 0;
    EXPECT_EQ(clamped, 0) << "samples of the run's mix at the clamp";

    const auto& calls = engine::Audio::Calls();
    auto cuts = calls.Find("pool", "play", "Music");
    ASSERT_GE(cuts.size(), 2u) << "the run's music did not play";
    std::string coinId;
    for (const engine::AudioCall* load : calls.Find("pool", "load", "Sound")) {
        if (load->args.find("Game_PickUp_Coin") != std::string::npos) coinId = load->result;
    }
    ASSERT_FALSE(coinId.empty());
    int coinPlays = 0;
    for (const engine::AudioCall* play : calls.Find("pool", "play", "Sound")) {
        if (FirstArg(play) != coinId) continue;
        ++coinPlays;
        const int64_t at = play->targetFrame;
        if (at + 4800 < out.CaptureStartFrame() + static_cast<int64_t>(out.Captured().size() / 2)) {
            EXPECT_GT(PowerAt(out, at + 200, 2400, 987.77), 10.0 * PowerAt(out, at - 2600, 2400, 987.77))
                << "no coin tone at frame " << at;
        }
    }
    size_t pickups = 0;
    const std::string lines = text.str();
    for (size_t p = lines.find(" pickup Coin "); p != std::string::npos; p = lines.find(" pickup Coin ", p + 1))
        ++pickups;
    // The game's end releases the music, sound and voice pools, in that order, as its last calls.
    std::vector<std::string> released;
    for (const engine::AudioCall* c : calls.Find("pool", "release")) released.push_back(c->subject);
    EXPECT_EQ(released, (std::vector<std::string>{"Music", "Sound", "Voice"}));
    EXPECT_EQ(calls.Entries().back().subject + " " + calls.Entries().back().op, "Voice release");
    EXPECT_GE(coinPlays, 1);
    EXPECT_LE(static_cast<size_t>(coinPlays), pickups);  // two coins within 0.12 s sound once

    // The first two cuts, a cut apart, each with its own bass note.
    const int64_t cutFrames = 130170;
    EXPECT_NEAR(static_cast<double>(cuts[1]->targetFrame - cuts[0]->targetFrame), cutFrames, 2.0);
    for (int k = 0; k < 2; ++k) {
        const int64_t start = cuts[static_cast<size_t>(k)]->targetFrame;
        if (start + 20000 >= out.CaptureStartFrame() + static_cast<int64_t>(out.Captured().size() / 2)) continue;
        const double own = PowerAt(out, start + 6000, 9600, audiogen::CutBassHz(k + 1));
        const double other = PowerAt(out, start + 6000, 9600, audiogen::CutBassHz(k + 3));
        EXPECT_GT(own, 4.0 * other) << "cut " << k + 1;
    }
    engine::Audio::Close();
    engine::Application::ResetPathsForTests();
}

// The ids the sound pool gave the ball's jump sounds in the logged run.
std::vector<std::string> JumpSoundIds() {
    std::vector<std::string> ids;
    for (const engine::AudioCall* load : engine::Audio::Calls().Find("pool", "load", "Sound")) {
        if (load->args.find("/Jump") != std::string::npos) ids.push_back(load->result);
    }
    return ids;
}

struct RunCalls {
    int jumpSounds = 0;
    std::vector<engine::AudioCall> voices;
};

RunCalls PlayFirstLevel(const std::string& saveDir) {
    engine::Application::ResetPathsForTests();
    SoundPoolBridgePlayer::ResetForTests();  // each run loads its sounds afresh
    engine::Audio::OpenHeadless({});
    engine::Audio::Calls().SetEnabled(true);
    GameRunOptions o;
    o.saveDir = saveDir;
    std::ostringstream text, err;
    EXPECT_EQ(HeadlessGame::Run(o, text, err), 0) << err.str();
    RunCalls calls;
    const std::vector<std::string> jumps = JumpSoundIds();
    for (const engine::AudioCall* play : engine::Audio::Calls().Find("pool", "play", "Sound")) {
        if (std::find(jumps.begin(), jumps.end(), FirstArg(play)) != jumps.end()) ++calls.jumpSounds;
    }
    for (const engine::AudioCall* play : engine::Audio::Calls().Find("pool", "play", "Voice"))
        calls.voices.push_back(*play);
    SoundPoolBridgePlayer::ResetForTests();
    engine::Audio::Close();
    engine::Application::ResetPathsForTests();
    return calls;
}

// A recorded jump voice in the save folder: the run plays it for every ball sound instead of
// the character's jump sounds, at the saved volume and a pitch of the voice's range.
TEST(RunAudio, ARecordedJumpVoicePlaysForEveryBallSound) {
    testutil::TempDir plain;
    const RunCalls without = PlayFirstLevel(plain.Path());
    ASSERT_GT(without.jumpSounds, 3);
    EXPECT_TRUE(without.voices.empty());

    testutil::TempDir saves;
    std::vector<float> voice(24000);
    for (size_t i = 0; i < voice.size(); ++i) voice[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(saves.Path() + "/Voice"));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(saves.Path() + "/Voice/Jump001.wav",
                                                  engine::WavWriter::EncodePcm16(voice.data(), 24000, 1, 48000)));
    const RunCalls with = PlayFirstLevel(saves.Path());
    EXPECT_EQ(with.jumpSounds, 0);
    EXPECT_EQ(with.voices.size(), static_cast<size_t>(without.jumpSounds));
    for (const engine::AudioCall& play : with.voices) {
        float left = 0, right = 0, rate = 0;
        int id = 0, priority = 0, loop = 0;
        ASSERT_EQ(std::sscanf(play.args.c_str(), "%d, %f, %f, %d, %d, %f", &id, &left, &right, &priority, &loop, &rate),
                  6);
        EXPECT_EQ(id, 1);
        // The default saved volume (1) times the voice row's volume (0.1: recordings are saved
        // at full scale and sit at the level of the sounds they replace).
        EXPECT_FLOAT_EQ(left, 0.1f);
        EXPECT_FLOAT_EQ(right, 0.1f);
        EXPECT_GE(rate, 0.9f - 1e-4f);
        EXPECT_LE(rate, 1.1f + 1e-4f);
    }
}

}  // namespace

}  // namespace tilehop
