#pragma once
// The three sound pools (music, sound, voice), one per kind, and the calls on them. Every
// operation names the kind; a kind without a pool (or Master) does nothing and an id-returning
// call gives -1. While `debug` is on every call writes a line to the engine's log; a load
// before the pool exists is always logged.
#include <string>
#include <string_view>

#include "core/model/NativeAudioType.h"

namespace platform {
class SoundPool;
}

namespace tilehop {

class SoundPoolBridge {
  public:
    static bool debug;

    // Per kind: Music, Sound, Voice; other kinds -1 / 0 / 1.
    static int GetStream(NativeAudioType kind);
    static int GetSourceQuality(NativeAudioType kind);
    static int GetLoadPriority(NativeAudioType kind);
    // Assets come from an expansion file when the streaming-assets path ends in ".obb!/assets";
    // asset paths are then looked up under "assets/".
    static bool IsExpansionAssetsPath(std::string_view streamingAssetsPath);

    static void makePool(int maxStreams, NativeAudioType kind);
    // An asset path ("Sound/Game_Die.wav"); backslashes become "/".
    static int load(const std::string& audioFile, NativeAudioType kind);
    // A file: path + "/" + audioFile.
    static int load(const std::string& path, const std::string& audioFile, NativeAudioType kind);
    static int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate,
                    NativeAudioType kind);
    static void pause(int streamID, NativeAudioType kind);
    static void resume(int streamID, NativeAudioType kind);
    static void stop(int streamID, NativeAudioType kind);
    static void unload(int soundID, NativeAudioType kind);
    // A rightVolume of -1 means "as left".
    static void setVolume(int streamID, float leftVolume, float rightVolume, NativeAudioType kind);
    static void setLoop(int streamID, int loop, NativeAudioType kind);
    static void setPriority(int streamID, int priority, NativeAudioType kind);
    static void setRate(int streamID, float rate, NativeAudioType kind);
    static void pauseAll(NativeAudioType kind);
    static void resumeAll(NativeAudioType kind);
    static void releasePool(NativeAudioType kind);

    // The kind's pool, or nullptr (tests and the front end's checks).
    static platform::SoundPool* Pool(NativeAudioType kind);
    // Releases every pool (tests; the process end).
    static void ResetForTests();
};

}  // namespace tilehop
