// audiogen <asset-root>: writes the stand-in sound content (see AudioContent.h) under
// <asset-root>/Audio. Deterministic; needs nothing from outside. Run by the build.
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "AudioContent.h"
#include "Synth.h"
#include "engine/audio/WavWriter.h"
#include "engine/io/FileSystem.h"

using namespace audiogen;

namespace {

uint64_t g_bytes = 0;
// Cleared by a failed write and never set again; the run goes on with the other files, and main
// turns the flag into the exit code.
bool g_ok = true;

void Write(const std::string& root, const std::string& path, const std::vector<float>& samples) {
    const std::string full = root + "/" + path;
    // Cuts lie one folder deeper than other clips, so each file's own folder is created first.
    engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(full));
    if (!engine::WavWriter::WritePcm16(full, samples.data(), static_cast<int64_t>(samples.size()), 1, kFrequency)) {
        std::fprintf(stderr, "audiogen: cannot write %s\n", full.c_str());
        g_ok = false;
    }
    // Computed, not read back: a 44-byte header and two bytes per mono sample, so a cut counts
    // 260384 bytes.
    g_bytes += 44 + 2 * samples.size();
}

}  // namespace

// Returns 0 when everything was written, 1 when a file failed and 2 for a wrong command line.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: audiogen <asset-root>\n");
        return 2;
    }
    const std::string root = argv[1];
    // The ordered JSON type keeps keys in the order they are added, so the manifest's layout
    // follows this code.
    nlohmann::ordered_json manifest;
    manifest["frequency"] = kFrequency;
    manifest["bpm"] = kBpm;
    manifest["cutFrames"] = kCutFrames;
    nlohmann::ordered_json music = nlohmann::ordered_json::array();
    for (size_t i = 0; i < Tracks().size(); ++i) {
        const Track& t = Tracks()[i];
        nlohmann::ordered_json row;
        row["type"] = t.name;
        if (t.kind == TrackKind::Game) {
            row["kind"] = "cuts";
            row["folder"] = t.name;
            // Prefix, two-digit cut number and extension must together give the name CutFileName
            // builds, such as Forest001_07.wav.
            row["prefix"] = t.name + "_";
            row["extension"] = "wav";
            row["cuts"] = t.cuts;
            nlohmann::ordered_json notes = nlohmann::ordered_json::array();
            for (int c = 1; c <= t.cuts; ++c) {
                Write(root, CutPath(t, c), MusicCut(static_cast<int>(i), c));
                // Cuts count from 1 and the list from 0, so the note of cut c is at position c -
                // 1.
                notes.push_back(CutBassHz(c));
            }
            row["bassHz"] = notes;
        } else {
            const std::vector<float> clip = t.kind == TrackKind::Menu ? MenuTrack(static_cast<int>(i)) : Preview(t);
            Write(root, ClipPath(t), clip);
            row["kind"] = t.kind == TrackKind::Menu ? "menu" : "preview";
            row["clip"] = ClipPath(t);
            // Counts samples, not bytes or seconds.
            row["frames"] = clip.size();
        }
        music.push_back(row);
    }
    manifest["music"] = music;
    nlohmann::ordered_json sounds = nlohmann::ordered_json::array();
    for (const Sound& s : Sounds()) {
        const std::vector<float> samples = SoundEffect(s);
        Write(root, SoundPath(s), samples);
        // The JSON library turns a braced list of pairs that each start with a string into an
        // object, so this appends one row with four keys.
        sounds.push_back({{"type", s.name}, {"file", SoundPath(s)}, {"frames", samples.size()}, {"loop", s.loop}});
    }
    manifest["sounds"] = sounds;
    nlohmann::ordered_json voices = nlohmann::ordered_json::array();
    for (const Voice& v : Voices()) {
        const std::vector<float> samples = VoiceTake(v);
        Write(root, VoicePath(v), samples);
        voices.push_back({{"type", v.name}, {"file", VoicePath(v)}, {"frames", samples.size()}});
    }
    manifest["voices"] = voices;
    // Written last, when the frame counts of all clips are known.
    if (!engine::FileSystem::WriteAllText(root + "/Audio/manifest.json", manifest.dump(2) + "\n")) g_ok = false;
    // Megabytes here are units of 1,000,000 bytes.
    std::printf("audiogen: %.1f MB of sound under %s/Audio\n", static_cast<double>(g_bytes) / 1e6, root.c_str());
    return g_ok ? 0 : 1;
}
