/*
 * Checks the generated audio at two levels: the samples the synthesiser returns in memory, and the
 * files the engine finds through the manifest. The in-memory test looks for kicks by sample jumps
 * and for bass notes by comparing the power at single frequencies. The table tests tie names and
 * counts to the game's enumerations when those headers can be found. The last test needs the
 * audio_assets target to have run first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AudioContent.h"
#include "Synth.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/WavReader.h"
#include "engine/io/FileSystem.h"

// The game's enumerations are being moved; either place is compared.
#if __has_include("core/save/enums/MusicType.h")
#include "core/save/enums/MusicType.h"
#include "core/save/enums/VoiceType.h"
// Set only when one of the two header locations exists; without it the name comparison further
// down is skipped instead of failing to compile.
#define TILEHOP_HAVE_AUDIO_ENUMS 1
#elif __has_include("core/model/MusicType.h")
#include "core/model/MusicType.h"
#include "core/model/VoiceType.h"
#define TILEHOP_HAVE_AUDIO_ENUMS 1
#endif

namespace tilehop {

using namespace audiogen;

namespace {

// Power of one frequency over a stretch of samples (Goertzel).
double PowerAt(const std::vector<float>& x, int64_t from, int64_t n, double hz) {
    // Phase step per sample of the wanted frequency. The result is an unscaled squared magnitude
    // that grows with n, so it is only meaningful when compared with another result over the same
    // stretch length.
    const double w = 2.0 * 3.14159265358979323846 * hz / kFrequency;
    const double c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (int64_t i = 0; i < n; ++i) {
        const double s0 = x[static_cast<size_t>(from + i)] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// Largest absolute sample in the stretch, or 0 for an empty one. The caller must keep from + n
// within the vector, as there is no bounds check.
float PeakIn(const std::vector<float>& x, int64_t from, int64_t n) {
    float p = 0.0f;
    for (int64_t i = from; i < from + n; ++i) p = std::max(p, std::fabs(x[static_cast<size_t>(i)]));
    return p;
}

}  // namespace

TEST(AudioGen, CutsAreEightBeatsWithAKickOnEveryBeatAndTheirOwnBassNote) {
    // Eight beats at 177 a minute last 480 / 177 = 2.7119 seconds, or 130169.49 frames at 48000,
    // rounded up to 130170.
    EXPECT_EQ(kCutFrames, static_cast<int64_t>(std::ceil(8 * 60.0 / 177.0 * 48000)));
    const Track& track = Tracks()[2];
    ASSERT_EQ(track.kind, TrackKind::Game);
    std::vector<std::vector<float>> cuts;
    // Cuts are numbered from 1 but stored from 0, so cut c is at index c - 1. All are rendered up
    // front, which also lets the last line compare a second rendering of cut 3 with cuts[2].
    for (int c = 1; c <= track.cuts; ++c) cuts.push_back(MusicCut(2, c));
    for (int c = 1; c <= track.cuts; ++c) {
        const auto& x = cuts[static_cast<size_t>(c - 1)];
        SCOPED_TRACE("cut " + std::to_string(c));
        ASSERT_EQ(static_cast<int64_t>(x.size()), kCutFrames);
        for (int b = 0; b < kBeatsPerCut; ++b) {
            const int64_t at = BeatFrame(b);
            // The kick's first sample is a jump of the kick's level over the bass line.
            const float before = at > 0 ? x[static_cast<size_t>(at - 1)] : 0.0f;
            EXPECT_GT(x[static_cast<size_t>(at)] - before, 0.9 * kMusicKick) << "beat " << b;
            if (b > 0) {
                // The 400 frames before a beat must be quiet: the previous kick has to have died
                // away, or the jump at the next one would not stand out.
                EXPECT_LT(PeakIn(x, at - 400, 400), 0.5 * kMusicPeak) << "before beat " << b;
            }
        }
        // Between two kicks the cut's own note stands far above every other cut's note.
        const double own = PowerAt(x, 6000, 9600, CutBassHz(c));
        for (int other = 1; other <= track.cuts; ++other) {
            if (other != c) {
                EXPECT_GT(own, 20.0 * PowerAt(x, 6000, 9600, CutBassHz(other))) << "vs cut " << other;
            }
        }
    }
    EXPECT_EQ(MusicCut(2, 3), cuts[2]);  // deterministic
}

TEST(AudioGen, TablesCoverEveryTypeWithSafeUniqueNames) {
    std::set<std::string> names;
    // The insert reports false for a name already in the set, so a duplicate fails here with its
    // name.
    for (const Track& t : Tracks()) EXPECT_TRUE(names.insert(t.name).second) << t.name;
    EXPECT_EQ(Tracks().size(), 23u);
    names.clear();
    for (const Sound& s : Sounds()) {
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        EXPECT_EQ(s.name.find_first_of("/\\. "), std::string::npos) << s.name;
    }
    EXPECT_EQ(Sounds().size(), 47u);  // every sound type but None
    EXPECT_EQ(Voices().size(), 6u);
    // Cut numbers are padded to two digits; 9 and 10 cover both sides of that change.
    EXPECT_EQ(CutFileName(Tracks()[2], 9), Tracks()[2].name + "_09.wav");
    EXPECT_EQ(CutFileName(Tracks()[2], 10), Tracks()[2].name + "_10.wav");
}

TEST(AudioGen, TrackAndVoiceNamesAreTheGamesEnumerationNames) {
#ifndef TILEHOP_HAVE_AUDIO_ENUMS
    GTEST_SKIP() << "the music and voice enumeration headers moved: point this test at them";
#else
    std::set<std::string> tracks;
    for (const Track& t : Tracks()) tracks.insert(t.name);
    // The check runs one way: each enumeration name must have a track, while a track without an
    // enumeration name would pass.
    for (const auto& e : kMusicTypeNames) EXPECT_TRUE(tracks.count(std::string(e.name))) << e.name;
    std::set<std::string> voices;
    for (const Voice& v : Voices()) voices.insert(v.name);
    for (const auto& e : kVoiceTypeNames) EXPECT_TRUE(voices.count(std::string(e.name))) << e.name;
#endif
}

TEST(AudioGen, TheGeneratedContentIsWhereTheEngineLooksAndPlays) {
    const auto manifestPath = engine::AudioAssets::Find("Audio/manifest.json");
    ASSERT_TRUE(manifestPath) << "run the audio_assets target";
    const auto manifest = nlohmann::json::parse(*engine::FileSystem::ReadAllText(*manifestPath));
    std::vector<std::string> files;
    for (const auto& m : manifest["music"]) {
        // A track of kind "cuts" stands for one file per cut, with names built from folder, prefix
        // and number; other tracks name a single clip.
        if (m["kind"] == "cuts") {
            for (int c = 1; c <= m["cuts"].get<int>(); ++c)
                files.push_back("Audio/Music/" + m["folder"].get<std::string>() + "/" + m["prefix"].get<std::string>() +
                                TwoDigits(c) + ".wav");
        } else {
            files.push_back(m["clip"]);
        }
    }
    for (const auto& s : manifest["sounds"]) files.push_back(s["file"]);
    for (const auto& v : manifest["voices"]) files.push_back(v["file"]);
    EXPECT_GT(files.size(), 200u);
    for (const std::string& f : files) {
        const auto path = engine::AudioAssets::Find(f);
        ASSERT_TRUE(path) << f;
        const auto decoded = engine::WavReader::ReadFile(*path);
        ASSERT_TRUE(decoded) << f;
        EXPECT_EQ(decoded->channels, 1) << f;
        EXPECT_EQ(decoded->frequency, kFrequency) << f;
        // Picks out the cut files by path: music with an underscore in its name, leaving out the
        // samples, whose length is not fixed to eight beats.
        if (f.find("/Music/") != std::string::npos && f.find("_") != std::string::npos &&
            f.find("Sample_") == std::string::npos) {
            EXPECT_EQ(decoded->frames, kCutFrames) << f;
        }
        // Headroom: each file peaks within its kind's level (one 16-bit step of rounding).
        float peak = 0.0f;
        for (float v : decoded->samples) peak = std::max(peak, std::fabs(v));
        const double level = f.find("/Music/") != std::string::npos   ? kMusicPeak
                             : f.find("/Sound/") != std::string::npos ? kSoundPeak
                                                                      : 1.0;
        EXPECT_LE(peak, level + 1.0 / 32767) << f;
        if (f.find("/Sound/") != std::string::npos) {
            // Sounds must also reach their level, not just stay under it, so with the check above
            // their peak is within one 16-bit step of kSoundPeak.
            EXPECT_GT(peak, kSoundPeak - 1.0 / 32767) << f;
        }
    }
}

}  // namespace tilehop
