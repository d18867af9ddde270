#pragma once
// Bookkeeping over the sound pools: which clip identifier (a file name or an enumeration value
// name) was loaded as which pool sound id, and which stream the last play of each sound gave,
// so that callers address everything by identifier.
//
// A load that fails is logged and not recorded: the identifier stays unknown, so a later load
// tries again and a play of it logs an error and plays nothing (no id is made up for it).
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/NativeAudioType.h"

namespace tilehop {

class SoundPoolBridgePlayer {
  public:
    static void Initialize(int soundNumber, NativeAudioType kind);
    static bool IsInitialized(NativeAudioType kind);
    // Loads an asset path under ID unless ID is known.
    static void Load(std::string_view ID, const std::string& path, NativeAudioType kind);
    // Loads the file path + "/" + file under ID unless ID is known.
    static void Load(std::string_view ID, const std::string& path, const std::string& file, NativeAudioType kind);
    static bool IsLoaded(std::string_view ID, NativeAudioType kind);
    static int GetSoundIdByClipName(std::string_view ID, NativeAudioType kind);
    // The id of ID, or the smallest positive id not yet used by the kind, recorded for ID
    // (nothing is loaded).
    static int CreateSoundIdByClipName(std::string_view ID, NativeAudioType kind);
    static int GetStreamIdBySoundId(int soundId, NativeAudioType kind);
    static int GetStreamIdByClipName(std::string_view ID, NativeAudioType kind);
    // rate is clamped to 0.5-2; only the last stream of a sound is remembered.
    static void Play(std::string_view ID, float volume, int priority, int loop, float rate, NativeAudioType kind);
    static void Stop(std::string_view ID, NativeAudioType kind);
    static void Pause(std::string_view ID, NativeAudioType kind);
    static void Resume(std::string_view ID, NativeAudioType kind);
    static void SetVolume(std::string_view ID, float value, NativeAudioType kind);
    static void PauseAll(NativeAudioType kind);
    static void ResumeAll(NativeAudioType kind);
    static void Unload(std::string_view ID, NativeAudioType kind);
    static void UnLoadAll(NativeAudioType kind);

    // Forgets everything and releases the pools (tests).
    static void ResetForTests();

  private:
    // Looked up by any text, so that a play builds no string.
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    struct Maps {
        std::unordered_map<std::string, int, IdHash, std::equal_to<>> ids;
        // The last stream by sound id (0: none); sized when a sound id is recorded, so that a
        // play only writes into it.
        std::vector<int> streams;
    };
    static Maps* MapsOf(NativeAudioType kind);
    static void MakeStreamSlot(Maps& m, int soundId);
    static void Record(std::string_view ID, int soundId, NativeAudioType kind);
    static std::list<NativeAudioType> initializedAudioList;
};

}  // namespace tilehop
