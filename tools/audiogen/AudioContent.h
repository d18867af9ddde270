#pragma once
// The game's stand-in sound content, as tables: every music track (rings of eight-beat cuts
// for the game tracks, whole clips for the menu tracks and the previews), every sound effect
// and a stand-in recording for every recordable voice. The names are the game's enumeration
// value names (music, sound and voice types); they are written into file names.
//
// Files, under the asset root:
//   Audio/Music/<Track>/<Track>_NN.wav   cut NN (01, 02, ...) of a game track
//   Audio/Music/<Track>.wav              a menu track or a preview, whole
//   Audio/Sound/<Sound>.wav              a sound effect
//   Audio/Voice/<Voice>.wav              a stand-in voice recording
//   Audio/manifest.json                  all of the above with lengths and cut notes
// All mono 16-bit PCM at 48 kHz.
#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

constexpr int kFrequency = 48000;
constexpr double kBpm = 177.0;
constexpr int kBeatsPerCut = 8;
// Eight beats at 177 BPM rounded up to whole samples: 8 * 60 / 177 * 48000 = 130169.49...
constexpr int64_t kCutFrames = 130170;

int64_t BeatFrame(int beat);  // sample of a beat from a clip's start: round(beat * 60 / 177 * 48000)

enum class TrackKind { Game, Menu, Preview };

struct Track {
    std::string name;
    TrackKind kind = TrackKind::Game;
    int cuts = 0;           // game tracks
    std::string previewOf;  // previews: the game track they present
};

enum class SoundKind { Blip, Chime, Sweep, Noise, Click, Buzz, Loop };

struct Sound {
    std::string name;
    SoundKind kind = SoundKind::Blip;
    double seconds = 0.2;
    double f0 = 440.0;  // start frequency
    double f1 = 440.0;  // end frequency
    bool loop = false;  // made to loop seamlessly
};

struct Voice {
    std::string name;
    double seconds = 0.5;
    double pitch = 180.0;
};

const std::vector<Track>& Tracks();
const std::vector<Sound>& Sounds();
const std::vector<Voice>& Voices();

// The bass note of cut `cut` (from 1) of a game track: one semitone per cut from E2, so the
// notes of one ring all differ.
double CutBassHz(int cut);

std::string TwoDigits(int n);                      // "01" ... "09", then "10", "11", ...
std::string CutFileName(const Track& t, int cut);  // "<Track>_NN.wav"
std::string CutPath(const Track& t, int cut);      // "Audio/Music/<Track>/<Track>_NN.wav"
std::string ClipPath(const Track& t);              // "Audio/Music/<Track>.wav"
std::string SoundPath(const Sound& s);             // "Audio/Sound/<Sound>.wav"
std::string VoicePath(const Voice& v);             // "Audio/Voice/<Voice>.wav"

}  // namespace audiogen
