/*
 * Holds the fixed tables of music, effects and voices that the generator turns into files, with
 * the rules that give each entry its path and each cut its bass note. Each table is a
 * function-local static, built on the first call and then shared by reference. The synthesis takes
 * its beat positions and bass pitches from here, while the program walks the tables in order and
 * passes a track's position on as its index.
 */
#include "AudioContent.h"

#include <cmath>

namespace audiogen {

// Each beat is rounded from the clip's start, not added to the beat before, so rounding errors do
// not build up: beats 1, 2 and 3 fall on samples 16271, 32542 and 48814. Beat 8 gives 130169, one
// less than kCutFrames, which is rounded up.
int64_t BeatFrame(int beat) { return std::llround(beat * 60.0 / kBpm * kFrequency); }

const std::vector<Track>& Tracks() {
    static const std::vector<Track> tracks = [] {
        std::vector<Track> t;
        // Table order matters: MenuTrack picks its bass line by index modulo 2, so these two
        // entries at 0 and 1 get different lines.
        t.push_back({"Menu001", TrackKind::Menu, 0, ""});
        t.push_back({"Menu002", TrackKind::Menu, 0, ""});
        const char* games[] = {"Laboratory001", "Laboratory002", "Forest001",   "Forest002",
                               "Forest003",     "Computer001",   "Computer002", "Office001",
                               "Office002",     "Playroom001",   "Playroom002"};
        int i = 0;
        // Cut counts cycle through 12, 14 and 16 in list order: Laboratory001 has 12, Forest001
        // has 16, Forest002 has 12 again. A name inserted in the middle shifts the counts of those
        // after it.
        for (const char* g : games) t.push_back({g, TrackKind::Game, 12 + 2 * (i++ % 3), ""});
        const char* previews[] = {"Laboratory001", "Laboratory002", "Forest001", "Forest002",   "Computer001",
                                  "Computer002",   "Office001",     "Office002", "Playroom001", "Playroom002"};
        // previewOf must equal a game track's name exactly, because Preview finds the track by
        // comparing names.
        for (const char* p : previews) t.push_back({std::string("Sample_") + p, TrackKind::Preview, 0, p});
        return t;
    }();
    return tracks;
}

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = [] {
        using K = SoundKind;
        std::vector<Sound> s = {
            {"SuccessEnd", K::Chime, 1.0, 523.25, 1046.5},         {"Game_Die", K::Sweep, 0.6, 600.0, 80.0},
            {"Game_PickUp_Coin", K::Chime, 0.25, 987.77, 1318.51}, {"Game_StartAnim", K::Sweep, 0.4, 200.0, 800.0},
            {"Game_EndAnim", K::Sweep, 0.4, 800.0, 200.0},         {"Game_Blob_Reveal", K::Buzz, 0.35, 330.0, 660.0},
            {"Game_Checkpoint", K::Chime, 0.4, 659.25, 1318.51},
        };
        for (int i = 1; i <= 12; ++i) {
            // Runs from 415 Hz for 01 to 800 Hz for 12.
            const double f = 380.0 + 35.0 * i;
            s.push_back({"JumpOver" + TwoDigits(i), K::Blip, 0.12, f, f * 1.5});
        }
        const char groups[] = {'A', 'B', 'C', 'D'};
        for (int g = 0; g < 4; ++g) {
            for (int i = 1; i <= 3; ++i) {
                // Runs from 550 Hz for A01 to 1020 Hz for D03, and each sound sweeps up one
                // octave.
                const double f = 480.0 + 110.0 * g + 70.0 * i;
                s.push_back({std::string("JumpUp") + groups[g] + TwoDigits(i), K::Sweep, 0.15, f, f * 2.0});
            }
        }
        s.push_back({"EyeBlink01", K::Click, 0.05, 2400.0, 2400.0});
        s.push_back({"Bubble01", K::Buzz, 0.3, 500.0, 900.0});
        s.push_back({"oilSplat01", K::Noise, 0.35, 900.0, 200.0});
        s.push_back({"LadyBirdFly01", K::Buzz, 0.6, 180.0, 190.0});
        s.push_back({"Snail01", K::Sweep, 0.6, 160.0, 120.0});
        s.push_back({"PCFan01", K::Noise, 1.0, 300.0, 300.0});
        s.push_back({"Stapler01", K::Click, 0.25, 1500.0, 700.0});
        s.push_back({"ToyHorse01", K::Click, 0.5, 800.0, 600.0});
        s.push_back({"ToyTrain01", K::Noise, 0.6, 600.0, 600.0});
        s.push_back({"ToyTrain02", K::Chime, 0.5, 740.0, 880.0});
        s.push_back({"PCBeep01", K::Blip, 0.2, 1000.0, 1000.0});
        const char* loops[] = {"LaborEnvironmentLoop", "ForestEnvironmentLoop", "ComputerEnvironmentLoop",
                               "OfficeEnvironmentLoop", "KidsRoomEnvironmentLoop"};
        int i = 0;
        for (const char* l : loops) {
            // Gives 110, 165, 220, 275 and 330 Hz. Over 4 seconds both tones make whole cycles
            // (247.5 Hz makes 990), so the rounding in SoundEffect does not shift their pitch.
            const double f = 55.0 * (2 + i++);
            s.push_back({l, K::Loop, 4.0, f, f * 1.5, true});
        }
        return s;
    }();
    return sounds;
}

const std::vector<Voice>& Voices() {
    static const std::vector<Voice> voices = {
        {"BallKilled", 0.6, 140.0}, {"BallBorn", 0.5, 220.0}, {"Jump001", 0.3, 260.0},
        {"Jump002", 0.3, 290.0},    {"Jump003", 0.3, 320.0},  {"Jump004", 0.3, 350.0},
    };
    return voices;
}

// Cut 13 is an octave above cut 1, at 164.81 Hz; cut 16, the last of the longest rings, is at
// about 196 Hz.
double CutBassHz(int cut) { return 82.406889 * std::pow(2.0, (cut - 1) / 12.0); }

std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }
std::string CutFileName(const Track& t, int cut) { return t.name + "_" + TwoDigits(cut) + ".wav"; }
std::string CutPath(const Track& t, int cut) { return "Audio/Music/" + t.name + "/" + CutFileName(t, cut); }
std::string ClipPath(const Track& t) { return "Audio/Music/" + t.name + ".wav"; }
std::string SoundPath(const Sound& s) { return "Audio/Sound/" + s.name + ".wav"; }
std::string VoicePath(const Voice& v) { return "Audio/Voice/" + v.name + ".wav"; }

}  // namespace audiogen
