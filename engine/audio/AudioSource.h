#pragma once
// Plays an AudioClip through the mixer. Settings are plain fields; a playing source sends
// changed settings (and its 3D gains) to its voice in LateUpdate, and ApplySettings() does it
// at once.
//
// Semantics:
//   Play()               starts the clip from Time() (0 after a stop); on a paused source it
//                        continues from the paused position instead.
//   PlayScheduled(dsp)   starts at that audio clock time, to the sample (Audio::DspTime()).
//                        IsPlaying() is true from the call on, waiting time included.
//   Pause() / UnPause()  hold and continue; Stop() ends and rewinds.
//   IsPlaying()          until Stop or the end of a clip that does not loop; false while paused.
//   Time()/TimeSamples() the playback position in the clip; it advances at pitch x real rate.
// Gains: 2D: volume with a linear stereo balance (panStereo -1..1; centre = full on both).
// 3D (spatialBlend > 0): distance d to the active AudioListener gives attenuation
//   Custom:      customRolloffCurve(clamp(d / maxDistance, 0, 1)) (an empty curve: 1),
//   Linear:      clamp((maxDistance - d) / (maxDistance - minDistance), 0, 1),
//   Logarithmic: d <= minDistance ? 1 : minDistance / min(d, maxDistance);
// and a pan from the source's direction in listener space; both are blended with the 2D
// values by spatialBlend. Reverb-zone mix and Doppler level are stored, not applied.
// A disabled or destroyed source stops.
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"

namespace engine {

enum class AudioRolloffMode : int32_t { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
  public:
    AssetRef<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;  // 0-3
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float panStereo = 0.0f;
    float spatialBlend = 0.0f;
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 1.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    AnimationCurve customRolloffCurve;

    void Reflect(FieldVisitor& v) override;

    void Play();
    void PlayScheduled(double dspTime);
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_ && voice_.Alive(); }
    float Time() const;
    void SetTime(float seconds);
    int64_t TimeSamples() const;
    void SetTimeSamples(int64_t frames);

    struct Gains {
        float left = 0.0f;
        float right = 0.0f;
    };
    // The gains the current settings and listener give.
    Gains ComputeGains() const;
    // Sends the current settings to a playing voice now.
    void ApplySettings();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void StartVoice(int64_t frame, const char* op, double dspTime);
    void Record(const char* op, std::string args, int64_t targetFrame = AudioVoice::kCommandTime) const;
    float EffectiveRate() const;

    AudioVoice voice_;
    bool paused_ = false;
    int64_t startPosition_ = 0;  // used by the next Play from stopped
    int64_t startedFrom_ = 0;    // the clip frame the current voice starts at
    Gains sentGains_;
    float sentRate_ = -1.0f;
    bool sentLoop_ = false;
};

ENGINE_ENUM_NAMES(engine::AudioRolloffMode, {"Logarithmic", 0}, {"Linear", 1}, {"Custom", 2})

}  // namespace engine
