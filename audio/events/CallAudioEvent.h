#pragma once
// A scene sound emitter: scene and panel objects carry it to make sounds without code of
// their own. Each emitter names its sounds by SoundType in lists and chooses one trigger:
//   particle              a pSBirth sound when the particle count rises, a pSDeath sound when
//                         it falls
//   animation             only what animation events (method "PlaySoundEvent", the sound's
//                         name as parameter) or other components ask for; disabling stops its
//                         sounds
//   onEnable              an onEnable sound when enabled; disabling stops its sounds
//   onDisable             an onDisable sound when disabled
//   onEnableDisableStop   an onEnable sound when enabled; the last sound stops on disable
//   onEnableDisablePause  an onEnable sound when enabled; the last sound pauses on disable and
//                         resumes at the next enable when the same sound is picked
//   Random                bursts of Random sounds (randomCount of them, each asked for once
//                         the previous one plays) separated by random delays (randomDelay)
//   sinusIntense          an onEnable sound on every frame on which
//                         clamp(sin((time + offset) x _PulseSpeed), 0, 1) reaches floatLimit
// An emitter active when its scene loads asks for its enable sound twice (when enabled and
// before its first frame).
//
// Requests go out through the static event OnPlaySound, which the audio director turns into a
// start with the emitter's transform as parent; the front end answers with Played, so the
// emitter can restart, stop, pause and resume what it started. A request is refused, not
// queued, unless the current panel is one of allowedPanels (an empty list refuses all), under
// a display preloader, and for EyeBlink01 in a run. justOnWorldMap emitters sound only while
// the world map panel is shown.
//
// A burst step waits for the previous sound to count as playing at most that sound's clip
// length, so a sound the front end never started does not stop the bursts.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sources/ISoundPlayedReceiver.h"
#include "core/model/SoundType.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Transform.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

enum class SoundTriggerType : int32_t {
    particle = 0,
    animation = 1,
    onEnable = 2,
    onDisable = 3,
    onEnableDisableStop = 4,
    onEnableDisablePause = 5,
    Random = 6,
    sinusIntense = 7,
};

inline constexpr std::array<engine::EnumName<SoundTriggerType>, 8> kSoundTriggerTypeNames{{
    {SoundTriggerType::particle, "particle"},
    {SoundTriggerType::animation, "animation"},
    {SoundTriggerType::onEnable, "onEnable"},
    {SoundTriggerType::onDisable, "onDisable"},
    {SoundTriggerType::onEnableDisableStop, "onEnableDisableStop"},
    {SoundTriggerType::onEnableDisablePause, "onEnableDisablePause"},
    {SoundTriggerType::Random, "Random"},
    {SoundTriggerType::sinusIntense, "sinusIntense"},
}};

ENGINE_ENUM_TABLE(SoundTriggerType, kSoundTriggerTypeNames)

class NativeSoundSource;

class CallAudioEvent : public ISoundPlayedReceiver, public engine::IAnimationEventReceiver {
    ENGINE_COMPONENT(CallAudioEvent)
  public:
    struct AllowedPanel {
        std::string panelId;
        void Reflect(engine::FieldVisitor& v) { v.Field("panelId", panelId); }
    };

    static constexpr const char* kWorldMapPanel = "WorldMapPanel";
    static constexpr const char* kMainMenuPanel = "Main Menu Controller Panel";
    static constexpr double kInitialisationDelay = 0.25;

    SoundTriggerType soundTriggerType = SoundTriggerType::animation;
    std::vector<SoundType> pSBirth;
    std::vector<SoundType> pSDeath;
    std::vector<SoundType> onEnable;
    std::vector<SoundType> onDisable;
    std::vector<SoundType> Random;
    engine::Vector2 randomDelay{1.0f, 2.0f};
    engine::Vector2 randomCount{2.0f, 5.0f};
    float _PulseSpeed = 0.0f;
    float offset = 0.0f;
    float floatLimit = 0.0f;
    std::vector<AllowedPanel> allowedPanels;
    bool justOnWorldMap = false;
    bool needLogger = false;

    // ---- state
    std::map<SoundType, std::weak_ptr<NativeSoundSource>> playedSounds;
    float time = 0.0f;
    int count = 0;
    bool isPlaying = false;
    bool onWorldMAp = false;
    bool initialized = false;
    engine::Handle<engine::ParticleSystem> pS;
    int pSCount = 0;
    SoundType lastSound = SoundType::None;
    engine::RoutineHandle runningRoutine;

    // Requests to play a sound at a transform, and to stop or pause every sound of a type.
    // The director listens; the emitters raise only OnPlaySound.
    static engine::Event<SoundType, engine::Transform*>& OnPlaySound();
    static engine::Event<SoundType>& OnStopSound();
    static engine::Event<SoundType>& OnPauseSound();

    void PlaySoundEvent(SoundType sT);
    void PlayRandomSoundEvent(const std::vector<SoundType>& st);
    void StopSoundEvent();
    void PauseSoundEvent();
    void Played(std::weak_ptr<NativeSoundSource> nativeSoundSource) override;

    // Animation events: "PlaySoundEvent" (parameter: the sound's name), "StopSoundEvent",
    // "PauseSoundEvent".
    bool OnAnimationEvent(std::string_view method) override;
    bool OnAnimationEventWith(std::string_view method, std::string_view parameter) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void EnableStep();
    void PlayAudio(SoundType type);
    bool Refused(SoundType type) const;
    void CheckWorldMap();
    void Debug(const std::string& line) const;
    NativeSoundSource* SourceOf(SoundType type) const;
    engine::Routine Initialisation();
    engine::Routine BurstStep();
    engine::Routine WorldMapWait(SoundType type);
};

}  // namespace tilehop
