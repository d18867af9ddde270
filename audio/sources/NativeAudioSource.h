#pragma once
// One start of one music track, sound or voice. Each source wraps its own engine audio source,
// copied from the audio database's template, and decides per operation whether to act on it
// or on the sound pools (the mobile platform and a row that plays natively). It keeps its own
// play clock (unscaled real time) so that the playing test, the position and pausing work
// alike on both paths.
//
// Sources are held by shared pointers in the front end's sets; routines, listeners and
// emitters hold weak pointers, so a reclaimed source reads as gone and never sounds again.
#include <memory>

#include "core/model/IBeatClock.h"
#include "core/model/IBeatListener.h"
#include "core/model/NativeAudioType.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace tilehop {

class NativeAudioSource : public IBeatListener, public std::enable_shared_from_this<NativeAudioSource> {
  public:
    // Copies the template (when given) into a new object under `parent`, or, given `reuse`
    // (an object an earlier source of the same template left, see Park), sets that one up as
    // a fresh copy would be; its volume is the game music volume x the template's volume, for
    // every kind of source.
    NativeAudioSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent,
                      engine::GameObject* reuse = nullptr);
    ~NativeAudioSource() override;
    NativeAudioSource(const NativeAudioSource&) = delete;
    NativeAudioSource& operator=(const NativeAudioSource&) = delete;

    static float GetGameMusicVolume();
    static float GetGameSoundVolume();
    static void DirectMute(bool mute) { directMute = mute; }
    static bool DirectMuted() { return directMute; }
    static bool IsAndroidPlatform();
    static float Now();

    bool IsAndroidAudio(bool musicCuts) const { return IsAndroidPlatform() && musicCuts; }
    bool IsLoop() const;
    engine::AudioSource* Source() const { return audioSource.Get(); }
    engine::GameObject* Object() const;
    // Destroys the engine object (reclaiming).
    void DestroyObject();
    // Reclaiming for reuse: stops and deactivates the engine object and moves it under `home`;
    // this source lets go of it. Returns the object (nullptr when there is none).
    engine::GameObject* Park(engine::Transform* home);

    virtual void Release();
    virtual bool IsPaused() const { return paused; }
    virtual bool IsStopped() const { return stopped; }
    virtual bool IsPlaying() const;
    virtual bool IsMuted() const { return GetVolume() <= 0.01f; }
    virtual float GetVolume() const;
    virtual float GetDuration() const;
    virtual float GetPosition() const;
    float GetSlipping() const { return GetPosition() - (Now() - startTime); }
    virtual void SetPosition(float time);
    virtual void SetVolume(float volume);
    virtual void SetPitch(float pitch);
    virtual void PlayScheduled(float time);
    virtual void Play();
    virtual void Pause();
    virtual void Resume();
    virtual void Mute(bool mute);
    virtual void StopAudio();

    // Beat-aligned fade of this source to the game volume of the kind (fade in) or to silence:
    // it starts at the beat `exchangeRate` beats after the nearest one (or at beat
    // `exchangeRate` when the clip is shorter), then moves the volume in steps a third of the
    // fade apart. A later fade of the same direction on another source takes over. Needs a
    // beat clock.
    void Fade(bool fadeIn, float fadeTime, int exchangeRate, NativeAudioType audioType, IBeatClock* clock);
    static std::weak_ptr<NativeAudioSource> nextFadeIn;
    static std::weak_ptr<NativeAudioSource> nextFadeOut;
    static engine::Event<>& onEndFadeIn();

    // Beat listener: nothing on the base.
    void Play(float) override {}
    void Stop() override {}
    void Beat(int, float) override {}
    void EnteringBeat(int, float) override {}
    void LeavingBeat(int, float) override {}

    float defaultVolume = 1.0f;
    float startTime = 0.0f;
    float pausedTime = 0.0f;
    bool paused = false;
    bool stopped = false;

  protected:
    engine::RoutineHandle StartCoroutine(engine::Routine routine);
    engine::Component* Runner() const { return runner.Get(); }

    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Component> runner;

  private:
    static engine::Routine FadeStarter(std::weak_ptr<NativeAudioSource> self, int nextRate, float beatLength,
                                       bool fadeIn, float fadeTime, float startVolume, NativeAudioType audioType);
    static engine::Routine FadeSteps(std::weak_ptr<NativeAudioSource> self, bool fadeIn, float startVolume,
                                     float gameVolume, float start, float end);
    static inline bool directMute = false;
};

}  // namespace tilehop
