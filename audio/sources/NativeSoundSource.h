#pragma once
// A sound effect start, identified by its SoundType; on the pool its clip identifier is the
// type's name. Its position counts from its start on both paths.
//
// On the pool, a sound that does not loop counts as playing while its pool stream plays (and
// it is neither paused nor stopped), so the front end's 0.12 s window and reclaiming see it.
#include <optional>
#include <string>
#include <string_view>

#include "audio/sources/NativeAudioSource.h"
#include "core/model/SoundType.h"

namespace tilehop {

class NativeSoundSource : public NativeAudioSource {
  public:
    NativeSoundSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent,
                      std::optional<SoundType> type, engine::GameObject* reuse = nullptr);

    // The identifier on the pool.
    virtual std::string_view ClipId() const;
    bool IsNative() const { return IsAndroidPlatform() && nativeSound; }

    void Release() override;
    bool IsPlaying() const override;
    float GetPosition() const override { return Now() - startTime; }
    void SetVolume(float volume) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void StopAudio() override;

    // Pool pass-throughs.
    static void Initialize(int soundNumber, NativeAudioType audioType);
    static void Load(const std::string& id, const std::string& directory, NativeAudioType audioType);
    static void Load(const std::string& id, const std::string& path, const std::string& file,
                     NativeAudioType audioType);
    static bool IsLoaded(const std::string& id, NativeAudioType audioType);
    static void Unload(const std::string& id, NativeAudioType audioType);
    static void UnloadAll(NativeAudioType audioType);

    SoundType type = SoundType::None;
    bool nativeSound = false;
    NativeAudioType nativeAudioType = NativeAudioType::Sound;

  private:
    int streamId_ = 0;  // the pool stream of the last start
};

}  // namespace tilehop
