/*
 * Turns menu, run and ball events into loads, plays, stops and pauses on the NativeSourceManager.
 * Awake subscribes to the menu and the global signals, while InitializeGameAudio subscribes to the
 * run host, which SetRunHost must have supplied by then. OnGameInitialized then starts the spaced
 * loading coroutines, OnGameStarted starts the track and OnGameEnded stops it. The save's list of
 * recorded voices and jumpVoiceList are the shared state that decides whether a voice or a
 * built-in sound is heard.
 */
#include "audio/events/AudioEvents.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/events/AudioSignals.h"
#include "audio/events/CallAudioEvent.h"
#include "audio/events/CharacterSoundsManager.h"
#include "audio/events/IMenuAudioHost.h"
#include "audio/events/IMusicSelectAudioEvents.h"
#include "audio/events/IVoicemakerAudioEvents.h"
#include "audio/sources/AudioDatabase.h"
#include "audio/sources/NativeSourceManager.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/model/IBeatClock.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/audio/WavReader.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

namespace {

// The pitch for plays that get none from a table row or a random range. OnBallAppeared is the
// exception and starts from 1.
constexpr float kTemplatePitch = 4.0f;

// Every voice in ascending numeric order (the name table is in that order).
template <class Fn>
void ForEachVoice(Fn fn) {
    for (const auto& entry : kVoiceTypeNames) fn(entry.value);
}

// Without a save manager the ball sounds are those of Blob.
CharacterId UsedCharacter() {
    SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->GetUsedCharacter() : CharacterId::Blob;
}

// The component of the panel loaded under the identifier: on the panel's object, else
// anywhere under the template's root.
template <class T>
T* PanelComponent(const char* id) {
    auto* panels = Varel::GuiManager::GuiPanelManager::Instance();
    if (panels == nullptr) return nullptr;
    Varel::GuiManager::GuiPanelData* data = panels->GetLoadedPanelWithId(id);
    if (data == nullptr) return nullptr;
    if (auto* panel = data->panel.Get()) {
        if (T* t = panel->gameObject()->GetComponent<T>()) return t;
    }
    return data->gameObject()->GetComponentInChildren<T>(true);
}

}  // namespace

// audioDatabase is not reflected: Awake fills it from audioDatabasePrefab, or Database() does on
// first use.
void AudioEvents::Reflect(engine::FieldVisitor& v) {
    v.Field("audioDatabasePrefab", audioDatabasePrefab);
    v.Field("player", player);
    v.Field("characterSoundsManager", characterSoundsManager);
    v.Field("ingameEasyMusic", ingameEasyMusic);
}

// Tries the set handle, then a component on this object, which it remembers, then the global
// instance, which it looks up anew at each call. The result can be null, so callers test it, and
// the coroutines ask again after a wait instead of holding a raw pointer across it.
NativeSourceManager* AudioEvents::Player() {
    if (NativeSourceManager* p = player.Get()) return p;
    if (auto* own = GetComponent<NativeSourceManager>()) {
        player = own;
        return own;
    }
    return NativeSourceManager::Instance();
}

// Same order as Player(), except that a database instantiated by Awake already fills the handle
// and so comes first.
AudioDatabase* AudioEvents::Database() {
    if (AudioDatabase* db = audioDatabase.Get()) return db;
    if (auto* own = GetComponent<AudioDatabase>()) {
        audioDatabase = own;
        return own;
    }
    return AudioDatabase::Instance();
}

// ---- initialisation

void AudioEvents::Awake() {
    if (!audioDatabasePrefab.Empty()) {
        if (engine::GameObject* templ = audioDatabasePrefab.Get()) {
            engine::GameObject* copy = gameObject()->world().Instantiate(*templ, transform());
            // If the copy fails or carries no database, the handle stays empty and Database()
            // falls back to its other sources.
            audioDatabase = copy != nullptr ? copy->GetComponent<AudioDatabase>() : nullptr;
        } else {
            Logger::LogError("AudioEvents: template missing: \"" + audioDatabasePrefab.Path() + "\"");
        }
    }
    if (!characterSoundsManager) characterSoundsManager = GetComponent<CharacterSoundsManager>();
    if (NativeSourceManager* p = Player()) {
        // In a menu scene these loads last until the menu starts, because InitializeMenuAudio
        // unloads every Sound again.
        p->Initialize(3, NativeAudioType::Sound);
        for (SoundType s : {SoundType::Game_StartAnim, SoundType::Game_EndAnim, SoundType::Game_Blob_Reveal,
                            SoundType::Game_Checkpoint}) {
            p->Load(s);
        }
    }
    // The listeners capture this handle and not the raw pointer, so a signal that arrives after
    // the director is gone finds Get() empty and does nothing.
    const engine::Handle<AudioEvents> self(this);
    if (auto* menu = engine::FindObjectOfType<IMenuAudioHost>()) {
        menuHost_ = menu;
        menuStartedToken_ = menu->MenuStartedEvent().Add([self] {
            if (AudioEvents* a = self.Get()) a->InitializeMenuAudio();
        });
    }
    coinDoubledToken_ = AudioSignals::coinDoubledAnimation.Add([self] {
        if (AudioEvents* a = self.Get()) a->OnCoinDoubledAnimation();
    });
    playSoundToken_ = CallAudioEvent::OnPlaySound().Add([self](SoundType type, engine::Transform* parent) {
        if (AudioEvents* a = self.Get()) a->OnPlaySoundCallAudioEvent(type, parent);
    });
    stopSoundToken_ = CallAudioEvent::OnStopSound().Add([self](SoundType type) {
        if (AudioEvents* a = self.Get()) {
            if (NativeSourceManager* p = a->Player()) p->Stop(type);
        }
    });
    pauseSoundToken_ = CallAudioEvent::OnPauseSound().Add([self](SoundType type) {
        if (AudioEvents* a = self.Get()) {
            if (NativeSourceManager* p = a->Player()) p->Pause(type);
        }
    });
}

void AudioEvents::OnDestroy() {
    // Slots 0 to 3 of panelTokens belong to the music selection and 4 and 5 to the voice maker.
    // Either panel may be gone before the director, so each handle is tested on its own.
    if (listeningToPanels_) {
        if (IMusicSelectAudioEvents* m = musicSelectPanel.Get()) {
            m->PlaySampleEvent().Remove(panelTokens_[0]);
            m->StopSampleEvent().Remove(panelTokens_[1]);
            m->MusicSelectOpenedEvent().Remove(panelTokens_[2]);
            m->MusicSelectClosedEvent().Remove(panelTokens_[3]);
        }
        if (IVoicemakerAudioEvents* v = voicemakerPanel.Get()) {
            v->VoicemakerOpenedEvent().Remove(panelTokens_[4]);
            v->VoicemakerClosedEvent().Remove(panelTokens_[5]);
        }
    }
    if (IMenuAudioHost* menu = menuHost_.Get()) menu->MenuStartedEvent().Remove(menuStartedToken_);
    AudioSignals::coinDoubledAnimation.Remove(coinDoubledToken_);
    CallAudioEvent::OnPlaySound().Remove(playSoundToken_);
    CallAudioEvent::OnStopSound().Remove(stopSoundToken_);
    CallAudioEvent::OnPauseSound().Remove(pauseSoundToken_);
}

// ---- menu

void AudioEvents::ListenToMenuPanels() {
    if (!musicSelectPanel) musicSelectPanel = PanelComponent<IMusicSelectAudioEvents>(kMusicSelectPanel);
    if (!voicemakerPanel) voicemakerPanel = PanelComponent<IVoicemakerAudioEvents>(kVoicemakerPanel);
    // The menu can start more than once in the director's life. Subscribing again would run each
    // panel handler twice and overwrite the tokens OnDestroy needs.
    if (listeningToPanels_) return;
    listeningToPanels_ = true;
    const engine::Handle<AudioEvents> self(this);
    if (IMusicSelectAudioEvents* m = musicSelectPanel.Get()) {
        panelTokens_[0] = m->PlaySampleEvent().Add([self](MusicType t) {
            if (AudioEvents* a = self.Get()) a->OnPlaySample(t);
        });
        panelTokens_[1] = m->StopSampleEvent().Add([self](MusicType t) {
            if (AudioEvents* a = self.Get()) a->OnStopSample(t);
        });
        panelTokens_[2] = m->MusicSelectOpenedEvent().Add([self] {
            if (AudioEvents* a = self.Get()) a->OnMusicSelectOpened();
        });
        panelTokens_[3] = m->MusicSelectClosedEvent().Add([self] {
            if (AudioEvents* a = self.Get()) a->OnMusicSelectClosed();
        });
    }
    if (IVoicemakerAudioEvents* v = voicemakerPanel.Get()) {
        // The voice maker shares the music selection's handlers: the menu track pauses while
        // either panel is open and resumes when it closes.
        panelTokens_[4] = v->VoicemakerOpenedEvent().Add([self] {
            if (AudioEvents* a = self.Get()) a->OnMusicSelectOpened();
        });
        panelTokens_[5] = v->VoicemakerClosedEvent().Add([self] {
            if (AudioEvents* a = self.Get()) a->OnMusicSelectClosed();
        });
    }
}

void AudioEvents::InitializeMenuAudio() {
    ListenToMenuPanels();
    NativeSourceManager* p = Player();
    if (p == nullptr) return;
    // Clears all three kinds before setting up Music and Sound afresh. Voices are not set up again
    // here; LoadAllVoice does that when a run is initialised.
    p->UnloadAll(NativeAudioType::Music);
    p->UnloadAll(NativeAudioType::Sound);
    p->UnloadAll(NativeAudioType::Voice);
    p->Initialize(1, NativeAudioType::Music);
    p->Initialize(3, NativeAudioType::Sound);
    p->StopAllMusic();
    p->Load(MusicType::Menu001, false);
    p->Load(MusicType::Menu002, false);
    // A missing preference reads as 1. The cast accepts any stored integer, so IsNamed has to
    // check the result before it is played.
    menuMusic = static_cast<MusicType>(engine::Preferences::GetInt(kMenuMusicKey, 1));
    if (!IsNamed(menuMusic)) {
        Logger::LogError("AudioEvents: \"" + std::string(kMenuMusicKey) + "\" names no track (" +
                         std::to_string(static_cast<int>(menuMusic)) + "); playing Menu001");
        menuMusic = MusicType::Menu001;
    }
    p->Play(menuMusic, 1, false);
    // Menu001 stores 2 and anything else stores 1, so even a stored track outside the menu pair
    // leads back into the alternation. Saving at once keeps the choice if the game ends later
    // without another save.
    engine::Preferences::SetInt(kMenuMusicKey, menuMusic == MusicType::Menu001 ? 2 : 1);
    engine::Preferences::Save();
}

void AudioEvents::OnPlaySample(MusicType type) {
    if (NativeSourceManager* p = Player()) {
        // Stopping first keeps an earlier play of the same sample from running on beside the new
        // one.
        p->Stop(type);
        p->Play(type, 1, false);
    }
}

void AudioEvents::OnStopSample(MusicType type) {
    if (NativeSourceManager* p = Player()) p->Stop(type);
}

void AudioEvents::OnMusicSelectOpened() {
    // Paused and not stopped, because OnMusicSelectClosed resumes this same track.
    if (NativeSourceManager* p = Player()) p->Pause(menuMusic);
}

void AudioEvents::OnMusicSelectClosed() {
    if (NativeSourceManager* p = Player()) {
        // Ends a sample that is still playing. In the opposite order this call would also stop the
        // menu track just resumed.
        p->StopAllMusic();
        p->Resume(menuMusic);
    }
}

// ---- game

void AudioEvents::SetRunHost(engine::InterfaceHandle<IAudioRunHost> host) { runHost_ = host; }

void AudioEvents::ListenToRun() {
    IAudioRunHost* host = runHost_.Get();
    // Returning before listeningToRun_ is set lets the next InitializeGameAudio try again once a
    // host is there.
    if (host == nullptr) return;
    const engine::Handle<AudioEvents> self(this);
    host->AudioGameStartedEvent().Add([self] {
        if (AudioEvents* a = self.Get()) a->OnGameStarted();
    });
    host->AudioCheckpointEvent().Add([self] {
        if (AudioEvents* a = self.Get()) a->OnCheckpoint();
    });
    host->AudioGameEndedEvent().Add([self](bool success) {
        if (AudioEvents* a = self.Get()) a->OnGameEnded(success);
    });
    host->AudioInitializedEvent().Add([self] {
        if (AudioEvents* a = self.Get()) a->OnGameInitialized();
    });
    // This event comes as a pointer and may be null; the director then simply hears no ball
    // actions.
    if (engine::Event<BallAction>* actions = host->AudioBallActionEvent()) {
        actions->Add([self](BallAction action) {
            if (AudioEvents* a = self.Get()) a->OnBallAction(action);
        });
    }
    host->AudioBallAppearedEvent().Add([self](CharacterId id) {
        if (AudioEvents* a = self.Get()) a->OnBallAppeared(id);
    });
    host->AudioPickupEvent().Add([self](bool coin) {
        if (AudioEvents* a = self.Get()) a->OnPickUp(coin);
    });
    host->AudioMusicSelectedEvent().Add([self](MusicType type) {
        if (AudioEvents* a = self.Get()) a->OnChangeIngameMusicType(type);
    });
    listeningToRun_ = true;
}

void AudioEvents::InitializeGameAudio(MusicType selectedMusic, bool isRestarted) {
    // A restart in place keeps the listeners of the first initialisation: never twice.
    if (!listeningToRun_) ListenToRun();
    // Kept even when there is no player yet: OnGameInitialized loads this track later and
    // OnGameStarted plays it.
    ingameEasyMusic = selectedMusic;
    if (NativeSourceManager* p = Player()) {
        // A restart while the run plays (from the pause screen) must not leave the previous
        // attempt's track running beside the next one.
        if (isRestarted) p->StopAllMusic();
        // Music fades last one beat of the current clock; without a clock the previous fade time
        // stays.
        if (auto* clock = engine::FindObjectOfType<IBeatClock>()) p->musicFadeTime = clock->BeatLength();
    }
}

void AudioEvents::OnGameInitialized() {
    // Must run before LoadAllVoice starts, since that coroutine asks ExitsVoice, which reads the
    // list corrected here.
    CkeckVoiceFiles();
    if (IAudioRunHost* host = runHost_.Get()) {
        const engine::Handle<AudioEvents> self(this);
        host->AudioGameWillExitEvent().Add([self] {
            if (AudioEvents* a = self.Get()) a->OnGameWillExit();
        });
    }
    NativeSourceManager* p = Player();
    AudioDatabase* db = Database();
    try {
        // A track without a database row is not loaded. An exception from loading it is logged, so
        // the voice and sound coroutines below still start.
        if (p != nullptr && db != nullptr && db->GetAudioData(ingameEasyMusic) != nullptr) {
            p->Initialize(1, NativeAudioType::Music);
            p->Load(ingameEasyMusic, true);
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
    StartCoroutine(LoadAllVoice(false));
    StartCoroutine(LoadAllCharacterAndGameSound());
    StartCoroutine(PlayStartMachineSound());
}

void AudioEvents::CkeckVoiceFiles() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    // A reference, not a copy: the erase and push_back below change the save's own list.
    std::vector<VoiceType>& recorded = save->ExistsVoiceMakers();
    const std::string folder = engine::Application::PersistentDataPath() + "/Voice/";
    ForEachVoice([&](VoiceType type) {
        // Only a file the WAV reader takes counts (a broken or half-written one is logged).
        const std::string file = folder + std::string(ToName(type)) + ".wav";
        bool exists = false;
        if (engine::FileSystem::IsFile(file)) {
            auto samples = engine::WavReader::ReadFile(file);
            // A readable file with zero frames counts as no recording.
            exists = samples.has_value() && samples->frames > 0;
        }
        const bool listed = std::find(recorded.begin(), recorded.end(), type) != recorded.end();
        // std::erase removes every copy of the type, so a duplicate entry cannot survive a missing
        // file. When file and list agree, nothing changes.
        if (!exists && listed) std::erase(recorded, type);
        if (exists && !listed) recorded.push_back(type);
    });
}

engine::Routine AudioEvents::LoadAllVoice(bool reloaded) {
    NativeSourceManager* p = Player();
    if (p == nullptr) co_return;
    if (reloaded) p->UnloadAll(NativeAudioType::Voice);
    p->Initialize(2, NativeAudioType::Voice);
    // Starts an empty list for this run, so jump voices from an earlier run are not listed twice.
    // It fills as the loads proceed, which means OnBallAction picks only among voices whose turn
    // has come.
    jumpVoiceList.emplace();
    for (const auto& entry : kVoiceTypeNames) {
        const VoiceType type = entry.value;
        if (!ExitsVoice(type)) continue;
        if (IsJumpVoice(type)) jumpVoiceList->push_back(type);
        if (NativeSourceManager* q = Player()) q->Load(type);
        // Waits only after a recorded voice: with three recordings the loop takes about 3 x 0.15 =
        // 0.45 s, however many types the name table holds.
        co_await engine::WaitForSeconds(kLoadSpacing);
    }
    co_await engine::NextFrame();
}

engine::Routine AudioEvents::LoadAllCharacterAndGameSound() {
    std::vector<SoundType> sounds;
    // Without a character table the list stays empty and only the three common sounds below are
    // loaded.
    if (CharacterSoundsManager* table = characterSoundsManager.Get()) {
        sounds = table->GetAllSoundForCharacter(UsedCharacter());
    }
    for (SoundType s : sounds) {
        if (NativeSourceManager* p = Player()) p->Load(s);
        co_await engine::WaitForSeconds(kLoadSpacing);
    }
    for (SoundType s : {SoundType::SuccessEnd, SoundType::Game_Die, SoundType::Game_PickUp_Coin}) {
        // Here the wait comes before the load. With four character sounds, those load at about 0,
        // 0.15, 0.30 and 0.45 s and the common ones at 0.75, 0.90 and 1.05 s.
        co_await engine::WaitForSeconds(kLoadSpacing);
        if (NativeSourceManager* p = Player()) p->Load(s);
    }
}

engine::Routine AudioEvents::PlayStartMachineSound() {
    co_await engine::WaitForSeconds(kStartMachineDelay);
    IAudioRunHost* host = runHost_.Get();
    // Asked after the delay, not before it. A restarted run skips the start-machine sound, and a
    // missing host counts as not restarted.
    if (host == nullptr || !host->AudioIsRestarted()) PlaySoundOrVoice(SoundType::Game_StartAnim, kTemplatePitch);
}

void AudioEvents::OnBallAppeared(CharacterId characterId) {
    NativeSourceManager* p = Player();
    if (p == nullptr) return;
    // The start-machine sound gives way to the reveal when the ball appears.
    p->Stop(SoundType::Game_StartAnim);
    float pitch = 1.0f;
    CharacterSoundsManager* table = characterSoundsManager.Get();
    std::optional<SoundType> reveal =
        table != nullptr ? table->GetSoundType(characterId, BallAction{BallActionType::Appear, 0}, pitch)
                         : std::nullopt;
    if (reveal) PlaySoundOrVoice(*reveal, pitch);
}

void AudioEvents::OnGameStarted() {
    if (NativeSourceManager* p = Player()) p->Play(ingameEasyMusic, 0, false);
    // PlayStartMachineSound goes through PlaySoundOrVoice, so what is still sounding may be a
    // recorded voice; a plain Stop of the sound would miss it.
    StopSoundOrVoice(SoundType::Game_StartAnim);
    // Drops a timer left over from an earlier start, so only the newest one can set gameStarted.
    if (gameStartedRoutine_) StopCoroutine(gameStartedRoutine_);
    gameStartedRoutine_ = StartCoroutine(SetGameStarted());
}

engine::Routine AudioEvents::SetGameStarted() {
    // OnCheckpoint is silent until gameStarted is set, so a checkpoint reported within the first
    // 0.1 s of the run makes no sound.
    co_await engine::WaitForSeconds(kGameStartedDelay);
    gameStarted = true;
    // Clears the handle so that OnGameStarted and OnGameEnded do not try to stop a routine that
    // has finished.
    gameStartedRoutine_ = {};
}

void AudioEvents::OnGameWillExit() {
    if (NativeSourceManager* p = Player()) p->Stop(SoundType::Game_StartAnim);
}

void AudioEvents::OnChangeIngameMusicType(MusicType type) {
    ingameEasyMusic = type;
    IAudioRunHost* host = runHost_.Get();
    // A tutorial run remembers the choice but leaves the loaded music alone.
    if (host != nullptr && host->AudioIsTutorial()) return;
    NativeSourceManager* p = Player();
    AudioDatabase* db = Database();
    try {
        // The row is checked before anything is unloaded, so a type without data does not cost the
        // music already loaded.
        if (p != nullptr && db != nullptr && db->GetAudioData(type) != nullptr) {
            p->UnloadAll(NativeAudioType::Music);
            p->Initialize(1, NativeAudioType::Music);
            p->Load(type, true);
        }
    } catch (const std::exception& e) {
        Logger::LogException(e);
    }
}

void AudioEvents::OnCheckpoint() {
    if (!gameStarted) return;
    if (NativeSourceManager* p = Player()) p->Play(SoundType::Game_Checkpoint, nullptr, kTemplatePitch);
}

void AudioEvents::OnPickUp(bool coin) {
    // Points make no sound.
    if (!coin) return;
    if (NativeSourceManager* p = Player()) p->Play(SoundType::Game_PickUp_Coin, nullptr, kTemplatePitch);
}

void AudioEvents::OnGameEnded(bool success) {
    gameStarted = false;
    // A run that ends within the 0.1 s delay would otherwise have gameStarted switched on after
    // its end.
    if (gameStartedRoutine_) {
        StopCoroutine(gameStartedRoutine_);
        gameStartedRoutine_ = {};
    }
    NativeSourceManager* p = Player();
    if (p == nullptr) return;
    p->StopAllMusic();
    if (success) {
        // The success sound is played directly and no voice replaces it, while the death sound
        // goes through PlaySoundOrVoice and can be replaced.
        p->Play(SoundType::Game_EndAnim, nullptr, kTemplatePitch);
    } else {
        PlaySoundOrVoice(SoundType::Game_Die, kTemplatePitch);
    }
}

// Chooses in three steps: the recorded voice matching the sound, else a random voice from
// jumpVoiceList, else the built-in sound. An action for which the table has no sound stays silent,
// even when jump voices exist.
void AudioEvents::OnBallAction(BallAction action) {
    NativeSourceManager* p = Player();
    CharacterSoundsManager* table = characterSoundsManager.Get();
    if (p == nullptr || table == nullptr) return;
    float pitch = kTemplatePitch;
    std::optional<SoundType> sound = table->GetSoundType(UsedCharacter(), action, pitch);
    if (!sound) return;
    float voicePitch = kTemplatePitch;
    std::optional<VoiceType> own = GetEqualsVoice(*sound, voicePitch);
    // The matching voice must be in the list built by LoadAllVoice and still be recorded in the
    // save. A matching voice that is not a jump voice therefore falls through to the random pick.
    if (own && jumpVoiceList && std::find(jumpVoiceList->begin(), jumpVoiceList->end(), *own) != jumpVoiceList->end() &&
        ExitsVoice(*own)) {
        // PlaySoundOrVoice looks the voice up again and draws a new pitch, so voicePitch would
        // count only if it fell back to the sound.
        PlaySoundOrVoice(*sound, voicePitch);
        return;
    }
    if (jumpVoiceList && !jumpVoiceList->empty()) {
        const VoiceType pick =
            (*jumpVoiceList)[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(jumpVoiceList->size())))];
        if (ExitsVoice(pick)) {
            AudioDatabase* db = Database();
            // The pick's own row sets its pitch range. Without a row, voicePitch keeps what
            // GetEqualsVoice left in it, which is kTemplatePitch unless a voice matched the sound.
            if (const VoiceEntry* row = db != nullptr ? db->GetAudioData(pick) : nullptr) {
                voicePitch = engine::Random::Range(row->minPitch, row->maxPitch);
            }
        }
        p->Play(pick, voicePitch);
        return;
    }
    p->Play(*sound, nullptr, pitch);
}

// ---- emitters and the results screen

void AudioEvents::OnPlaySoundCallAudioEvent(SoundType type, engine::Transform* parent) {
    NativeSourceManager* p = Player();
    AudioDatabase* db = Database();
    if (p == nullptr || db == nullptr) return;
    // Emitters can name sounds outside the sets loaded at the start of a run, so the sound is
    // loaded on demand before it is played.
    p->Load(type);
    const SoundEntry* row = db->GetAudioData(type);
    if (row == nullptr) return;
    // minMaxPitch holds the lower bound in x and the upper bound in y, and is read only when the
    // row asks for a random pitch.
    const float pitch =
        row->randomPitch ? engine::Random::Range(row->minMaxPitch.x, row->minMaxPitch.y) : kTemplatePitch;
    p->Play(type, parent, pitch);
}

void AudioEvents::OnCoinDoubledAnimation() { StartCoroutine(PlayDoubledCoins()); }

engine::Routine AudioEvents::PlayDoubledCoins() {
    co_await engine::NextFrame();
    for (int i = 0; i < kCoinDoubledSounds; ++i) {
        // No wait before the first sound. The other five follow 1/6 s apart, so the last comes
        // about 0.83 s after the first. The 1.0 matters: integer division would make the wait
        // zero.
        if (i > 0) co_await engine::WaitForSeconds(1.0 / kCoinDoubledSounds);
        if (NativeSourceManager* p = Player()) p->Play(SoundType::Game_PickUp_Coin, nullptr, kTemplatePitch);
    }
}

// ---- voices

bool AudioEvents::ExitsVoice(VoiceType type) {
    SaveManager* save = SaveManager::Instance();
    // Without a save no voice counts as recorded, so the built-in sounds play.
    if (save == nullptr) return false;
    const std::vector<VoiceType>& recorded = save->ExistsVoiceMakers();
    return std::find(recorded.begin(), recorded.end(), type) != recorded.end();
}

// Goes by the voice's name: "Jump" anywhere in it, in this exact case, is enough. Renaming a voice
// type can thus change which ones join jumpVoiceList.
bool AudioEvents::IsJumpVoice(VoiceType type) { return std::string(ToName(type)).find("Jump") != std::string::npos; }

// Finds the recorded voice that stands in for a sound. pitch is set on every path: kTemplatePitch
// when there is no voice, otherwise a fresh random value from the row, so two calls can give
// different pitches.
std::optional<VoiceType> AudioEvents::GetEqualsVoice(SoundType type, float& pitch) {
    pitch = kTemplatePitch;
    AudioDatabase* db = Database();
    if (db == nullptr) return std::nullopt;
    for (const VoiceEntry& row : db->voiceEntrties) {
        if (row.eqvivalentSoundType != type) continue;
        // The first row naming the sound decides; if its voice is not recorded, later rows for the
        // same sound are not tried.
        if (!ExitsVoice(row.type)) return std::nullopt;
        pitch = engine::Random::Range(row.minPitch, row.maxPitch);
        return row.type;
    }
    return std::nullopt;
}

// The pitch argument applies to the built-in sound only; a voice plays at the pitch drawn from its
// row.
void AudioEvents::PlaySoundOrVoice(SoundType type, float pitch) {
    NativeSourceManager* p = Player();
    if (p == nullptr) return;
    float voicePitch = kTemplatePitch;
    if (std::optional<VoiceType> v = GetEqualsVoice(type, voicePitch)) {
        p->Play(*v, voicePitch);
    } else {
        p->Play(type, nullptr, pitch);
    }
}

void AudioEvents::StopSoundOrVoice(SoundType type) {
    NativeSourceManager* p = Player();
    if (p == nullptr) return;
    float unused = kTemplatePitch;
    std::optional<VoiceType> v = GetEqualsVoice(type, unused);
    // A voice being recorded does not prove that it is what was started, so it is stopped only if
    // it is playing; otherwise the stop goes to the built-in sound.
    if (v && p->IsPlaying(*v)) {
        p->Stop(*v);
    } else {
        p->Stop(type);
    }
}

}  // namespace tilehop
