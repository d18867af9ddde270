#pragma once
// The one entry point through which the game plays music, sounds and recorded voices, by
// MusicType, SoundType and VoiceType. It looks the row up in the audio database, makes a fresh
// source for every start (a sound or voice start sets up the engine object of a reclaimed one
// again, the same type's first, instead of copying the template anew), applies the saved volumes, lets at most one 2D
// sound or voice start per frame (at the end of the frame; a music cut start claims its frame too), and pauses the
// music while the application is in the background.
//
// It is the beat listener of the scene's beat clock on behalf of its music sources: a source
// it has reclaimed gets no more beats.
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "audio/sources/AudioDatabase.h"
#include "audio/sources/NativeMusicSource.h"
#include "audio/sources/NativeSoundSource.h"
#include "audio/sources/NativeVoiceSource.h"
#include "core/model/IBeatClock.h"
#include "core/model/IBeatListener.h"
#include "core/model/MusicType.h"
#include "core/model/NativeAudioType.h"
#include "core/model/SoundType.h"
#include "core/model/VoiceType.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class NativeSourceManager : public engine::Component, public IBeatListener {
    ENGINE_COMPONENT(NativeSourceManager)
  public:
    // A pending sound or voice start.
    struct SoundObject {
        std::optional<SoundType> type;
        bool nativeSound = false;
        float pitch = 4.0f;
        engine::Handle<engine::Transform> parent;
        bool is3D = false;
    };

    float musicFadeTime = 1.0f;
    int exchangeRate = 0;
    bool playingSoundInThisFrame = false;
    bool appWentBackground = false;
    std::vector<std::shared_ptr<NativeMusicSource>> musicSourceList;
    std::vector<std::shared_ptr<NativeSoundSource>> soundSourceList;
    std::vector<std::shared_ptr<NativeVoiceSource>> voiceSourceList;
    std::map<VoiceType, std::shared_ptr<engine::AudioClip>> voiceAudioDictionary;
    static inline std::list<NativeAudioType> initializedSystemList;

    static NativeSourceManager* Instance();
    void Reflect(engine::FieldVisitor& v) override;

    void Initialize(int voiceNumber, NativeAudioType audioType);
    void UnloadAll(NativeAudioType audioType);
    void Release();

    // Music.
    void Load(MusicType musicType, bool loadAllCuts);
    void Play(MusicType type, int waitForEndOfFrame, bool isMute);
    void Pause(MusicType type);
    void Resume(MusicType type);
    void Stop(MusicType type);
    void StopAllMusic();
    void Mute(MusicType type, bool mute);
    bool IsPlaying(MusicType type) const;
    bool IsPlayingMusic() const;
    bool IsPausedMusic() const;
    void PauseAllMusic();
    void ResumeAllMusic();
    void MuteAllSoundAndMusic(bool mute);
    // Cross-fade to the track: it fades in, every other playing track that is not muted fades out.
    void FadeIn(MusicType type);

    // Sounds.
    void Load(SoundType type);
    void Play(std::optional<SoundType> type, engine::Transform* parent = nullptr, float pitch = 4.0f);
    bool IsPlaying(SoundType type) const;
    void Stop(SoundType type);
    void Pause(SoundType type);
    void Resume(SoundType type);

    // Voices.
    void Load(VoiceType type);
    void Unload(VoiceType type);
    bool IsLoaded(VoiceType type) const;
    void Play(std::optional<VoiceType> type, float pitch);
    bool IsPlaying(VoiceType type) const;
    void Stop(VoiceType type);

    void OnChangeVolume(NativeAudioType type);
    // The app left (true) or re-entered (false) the foreground.
    void OnBackground(bool background);

    // Beat listener: forwarded to the music sources.
    void Play(float) override {}
    void Stop() override {}
    void Beat(int beatIndex, float beatTime) override;
    void EnteringBeat(int, float) override {}
    void LeavingBeat(int, float) override {}

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { OnBackground(paused); }
    void OnApplicationFocus(bool focused) override { OnBackground(!focused); }
    // The pools are released at quit, before the audio output they play on closes.
    void OnApplicationQuit() override { Release(); }

  private:
    std::shared_ptr<NativeMusicSource> AcquireMusic(MusicType type);
    std::shared_ptr<NativeSoundSource> AcquireSound(SoundType type);
    std::shared_ptr<NativeVoiceSource> AcquireVoice(VoiceType type);
    void PlaySound(const SoundObject& sound);
    void PlayVoice(VoiceType type, const SoundObject& sound);
    void ListenToBeatClock();
    bool VoiceIsNative(const VoiceEntry& voice) const;
    engine::Routine PlaySoundEnumerator(SoundObject sound);
    engine::Routine PlayVoiceEnumerator(VoiceType type, SoundObject sound);
    engine::Routine WaitSoundEnumeratorEndOfFrame();
    engine::Routine ResumeAllMusicEnumerator();
    engine::Routine LoadWWW(VoiceType type);

    // The engine objects of reclaimed sounds and voices, inactive under this object, by the type
    // they played.
    template <class Type>
    struct Parked {
        Type type{};
        engine::Handle<engine::GameObject> object;
    };
    template <class Type>
    static engine::GameObject* TakeParked(std::vector<Parked<Type>>& parked, Type type);
    std::vector<Parked<SoundType>> parkedSounds_;
    std::vector<Parked<VoiceType>> parkedVoices_;
    engine::Handle<IBeatClock> clock_;
    engine::EventToken volumeToken_;
    engine::EventToken cutToken_;
    static inline engine::Handle<NativeSourceManager> instance;
};

}  // namespace tilehop
