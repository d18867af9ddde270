#pragma once
// Bookkeeping over the sound pools: which clip identifier (a file name or an enumeration value
// name) was loaded as which pool sound id, and which stream the last play of each sound gave,
// so that callers address everything by identifier.
//
// A load that fails is logged and not recorded: the identifier stays unknown, so a later load
// tries again and a play of it logs an error and plays nothing (no id is made up for it).
#include <list>
#include <string>
#include <unordered_map>

#include "core/model/NativeAudioType.h"

namespace tilehop {

class SoundPoolBridgePlayer {
  public:
    static void Initialize(int soundNumber, NativeAudioType kind);
    static bool IsInitialized(NativeAudioType kind);
    // Loads an asset path under ID unless ID is known.
    static void Load(const std::string& ID, const std::string& path, NativeAudioType kind);
    // Loads the file path + "/" + file under ID unless ID is known.
    static void Load(const std::string& ID, const std::string& path, const std::string& file, NativeAudioType kind);
    static bool IsLoaded(const std::string& ID, NativeAudioType kind);
    static int GetSoundIdByClipName(const std::string& ID, NativeAudioType kind);
    // The id of ID, or the smallest positive id not yet used by the kind, recorded for ID
    // (nothing is loaded).
    static int CreateSoundIdByClipName(const std::string& ID, NativeAudioType kind);
    static int GetStreamIdBySoundId(int soundId, NativeAudioType kind);
    static int GetStreamIdByClipName(const std::string& ID, NativeAudioType kind);
    // rate is clamped to 0.5-2; only the last stream of a sound is remembered.
    static void Play(const std::string& ID, float volume, int priority, int loop, float rate, NativeAudioType kind);
    static void Stop(const std::string& ID, NativeAudioType kind);
    static void Pause(const std::string& ID, NativeAudioType kind);
    static void Resume(const std::string& ID, NativeAudioType kind);
    static void SetVolume(const std::string& ID, float value, NativeAudioType kind);
    static void PauseAll(NativeAudioType kind);
    static void ResumeAll(NativeAudioType kind);
    static void Unload(const std::string& ID, NativeAudioType kind);
    static void UnLoadAll(NativeAudioType kind);

    // Forgets everything and releases the pools (tests).
    static void ResetForTests();

  private:
    struct Maps {
        std::unordered_map<std::string, int> ids;
        std::unordered_map<int, int> streams;
    };
    static Maps* MapsOf(NativeAudioType kind);
    static void Record(const std::string& ID, int soundId, NativeAudioType kind);
    static std::list<NativeAudioType> initializedAudioList;
};

}  // namespace tilehop
