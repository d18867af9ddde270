#pragma once
// Our stand-in for the platform's sound pool: short sounds decoded up front and played as
// independent streams on the engine's mixer. One object is one pool (the constructor is
// "makePool"); the game keeps one per kind (music, sound, voice).
//
// Behaviour:
//  - Sound ids are positive and increase from 1; a failed load (no such file, not a playable
//    WAV, a released pool) returns -1 and is logged. Loads decode at once, so the first play
//    after a load sounds.
//  - Stream ids are positive, increase and are never reused. Play returns 0 when the sound id
//    is unknown, or when the pool is full and the new stream's priority is below that of
//    every active stream. Otherwise, with maxStreams streams active (playing or paused), the
//    stream of lowest priority, the oldest among equals, is stopped to make room.
//  - loop: -1 forever, 0 once, n plays n + 1 times. rate is clamped to 0.5-2 (resampled),
//    volumes to 0-1 per side.
//  - AutoPause pauses every playing stream; AutoResume resumes exactly those it paused
//    (a stream paused by Pause stays paused).
//  - Unknown stream or sound ids are ignored.
//  - Every call is recorded in the engine's audio call log under area "pool" with the pool's
//    name as subject; commands are aimed at engine::Audio::CommandFrame().
// Asset paths ("Sound/Coin.wav") are resources under "Audio/"; file paths are plain files.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/SampleBuffer.h"

namespace platform {

class SoundPool {
  public:
    static constexpr const char* kAssetFolder = "Audio";

    SoundPool(int maxStreams, int streamType, int srcQuality, std::string name = "SoundPool");
    ~SoundPool();
    SoundPool(const SoundPool&) = delete;
    SoundPool& operator=(const SoundPool&) = delete;

    int Load(const std::string& assetPath, int priority);
    int LoadFile(const std::string& filePath, int priority);
    int Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate);
    void Pause(int streamId);
    void Resume(int streamId);
    void Stop(int streamId);
    bool Unload(int soundId);
    void SetVolume(int streamId, float leftVolume, float rightVolume);
    void SetLoop(int streamId, int loop);
    void SetPriority(int streamId, int priority);
    void SetRate(int streamId, float rate);
    void AutoPause();
    void AutoResume();
    // Stops every stream and forgets every sound; later calls do nothing (loads return -1).
    void Release();

    const std::string& Name() const { return name_; }
    int MaxStreams() const { return maxStreams_; }
    bool Released() const { return released_; }
    bool IsLoaded(int soundId) const;
    // Streams that play or are paused.
    int ActiveStreams();
    bool IsStreamActive(int streamId);
    bool IsStreamPaused(int streamId);

  private:
    struct Sound {
        int id = 0;
        engine::SharedSamples samples;
    };
    struct Stream {
        int id = 0;
        int soundId = 0;
        int priority = 0;
        bool paused = false;
        bool autoPaused = false;
        engine::AudioVoice voice;
    };
    int LoadResolved(const std::string& path, const std::string& shown, int priority, const char* op);
    Stream* FindStream(int streamId);
    void DropEnded();
    // Records a call; the argument text is only made when calls are recorded.
    template <class F>
    requires std::is_invocable_v<F&>
    void Record(const char* op, F&& args, std::string result) const {
        if (engine::Audio::Calls().Enabled()) RecordText(op, std::string(args()), std::move(result));
    }
    void Record(const char* op, const std::string& args, std::string result) const {
        if (engine::Audio::Calls().Enabled()) RecordText(op, args, std::move(result));
    }
    void RecordText(const char* op, std::string args, std::string result) const;

    std::string name_;
    int maxStreams_;
    int streamType_;
    int srcQuality_;
    bool released_ = false;
    int nextSoundId_ = 1;
    int nextStreamId_ = 1;
    std::vector<Sound> sounds_;
    std::vector<Stream> streams_;
};

}  // namespace platform
