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

// Headroom. The sound pools play at most one music stream, three sounds and two voices at
// once (their stream counts), each at a volume of at most 1, and the mixer clamps the sum to
// [-1, 1]. So that the clamp never acts, every clip of a kind peaks at no more than its
// kind's level, and the levels of all six streams together stay below full scale even when
// every stream peaks on the same sample. Music: a kick of kMusicKick over a bass of at most
// kMusicBass. Sounds: each effect peaks at exactly kSoundPeak. Voices are the player's
// recordings, which the voice writer scales to full scale: the stand-ins are made so too,
// and the voice rows of the audio database play them at kVoiceVolume.
constexpr double kMusicKick = 0.28;
constexpr double kMusicBass = 0.12;
constexpr double kMusicPeak = kMusicKick + kMusicBass;
constexpr double kSoundPeak = 0.13;
constexpr double kVoiceVolume = 0.1;
constexpr int kMusicStreams = 1, kSoundStreams = 3, kVoiceStreams = 2;
static_assert(kMusicStreams * kMusicPeak + kSoundStreams * kSoundPeak + kVoiceStreams * kVoiceVolume < 1.0);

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
