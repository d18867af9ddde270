#pragma once
// The audio director: the one component that decides what the game sounds like. It listens to
// the menu, the music selection, the voice maker, the run, the ball, the results screen and
// the scene sound emitters and turns each into preloads, starts, stops and pauses on the audio
// front end. It also decides when the player's recorded voices are heard instead of the
// built-in sounds: a recorded voice replaces the sound its row names, and once any jump voice
// is recorded, every ball sound without a recorded voice of its own plays a random recorded
// jump voice.
//
// One director per scene: a scene component of the menu (it sets the menu audio up each time
// the menu controller says the menu has started), and in the game scene the child the game
// controller instantiates from its audio template (IGameAudioEvents). The front end, the
// character sound tables and the database are found on the director's own object when they
// are not set.
//
// The preference "Audio.MenuMusic" names the menu track of the next menu start; each start
// stores the other one, so menu starts alternate Menu001 and Menu002.
//
// Each initialisation of a run adds one more listener to the run's exit event (stopping the
// start-machine sound again does nothing more).
#include <optional>
#include <vector>

#include "audio/events/IAudioRunHost.h"
#include "audio/events/IGameAudioEvents.h"
#include "core/model/MusicType.h"
#include "core/model/SoundType.h"
#include "core/model/VoiceType.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class AudioDatabase;
class CharacterSoundsManager;
class IMenuAudioHost;
class IMusicSelectAudioEvents;
class IVoicemakerAudioEvents;
class NativeSourceManager;

class AudioEvents : public engine::Component, public IGameAudioEvents {
    ENGINE_COMPONENT(AudioEvents)
  public:
    static constexpr const char* kMenuMusicKey = "Audio.MenuMusic";
    static constexpr const char* kMusicSelectPanel = "MusicSelectPanel";
    static constexpr const char* kVoicemakerPanel = "Voicemaker Panel";
    // Loads are spread this far apart so that the pools are not asked for many files at once.
    static constexpr double kLoadSpacing = 0.15;
    static constexpr double kStartMachineDelay = 0.5;
    static constexpr double kGameStartedDelay = 0.1;
    static constexpr int kCoinDoubledSounds = 6;

    engine::TemplateRef audioDatabasePrefab;
    engine::Handle<NativeSourceManager> player;
    engine::Handle<CharacterSoundsManager> characterSoundsManager;
    engine::Handle<AudioDatabase> audioDatabase;
    MusicType ingameEasyMusic = MusicType::Laboratory001;
    MusicType menuMusic = MusicType::Menu001;
    bool gameStarted = false;
    engine::Handle<IMusicSelectAudioEvents> musicSelectPanel;
    engine::Handle<IVoicemakerAudioEvents> voicemakerPanel;
    // The recorded jump voices loaded for the run; none until the first voice load.
    std::optional<std::vector<VoiceType>> jumpVoiceList;

    void Reflect(engine::FieldVisitor& v) override;

    // IGameAudioEvents
    void SetRunHost(engine::InterfaceHandle<IAudioRunHost> host) override;
    void InitializeGameAudio(MusicType selectedMusic, bool isRestarted) override;

    void InitializeMenuAudio();

    // The handlers, public for the hosts' events and for tests.
    void OnPlaySample(MusicType type);
    void OnStopSample(MusicType type);
    void OnMusicSelectOpened();
    void OnMusicSelectClosed();
    void OnGameInitialized();
    void OnBallAppeared(CharacterId characterId);
    void OnGameStarted();
    void OnGameWillExit();
    void OnChangeIngameMusicType(MusicType type);
    void OnCheckpoint();
    void OnPickUp(bool coin);
    void OnGameEnded(bool success);
    void OnBallAction(BallAction action);
    void OnPlaySoundCallAudioEvent(SoundType type, engine::Transform* parent);
    void OnCoinDoubledAnimation();

    // Voice substitution.
    static bool ExitsVoice(VoiceType type);
    static bool IsJumpVoice(VoiceType type);
    std::optional<VoiceType> GetEqualsVoice(SoundType type, float& pitch);
    void PlaySoundOrVoice(SoundType type, float pitch);
    void StopSoundOrVoice(SoundType type);
    // Brings the save's recorded voices in line with the files of the voice folder (in memory;
    // saved with the next write of the save). Only files the WAV reader takes count.
    static void CkeckVoiceFiles();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    NativeSourceManager* Player();
    AudioDatabase* Database();
    void ListenToRun();
    void ListenToMenuPanels();
    engine::Routine LoadAllVoice(bool reloaded);
    engine::Routine LoadAllCharacterAndGameSound();
    engine::Routine PlayStartMachineSound();
    engine::Routine SetGameStarted();
    engine::Routine PlayDoubledCoins();

    engine::InterfaceHandle<IAudioRunHost> runHost_;
    bool listeningToRun_ = false;
    engine::Handle<IMenuAudioHost> menuHost_;
    engine::EventToken menuStartedToken_;
    engine::EventToken coinDoubledToken_;
    engine::EventToken playSoundToken_;
    engine::EventToken stopSoundToken_;
    engine::EventToken pauseSoundToken_;
    bool listeningToPanels_ = false;
    engine::EventToken panelTokens_[6];
    engine::RoutineHandle gameStartedRoutine_;
};

}  // namespace tilehop
