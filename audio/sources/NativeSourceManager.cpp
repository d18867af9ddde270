/*
 * Turns requests for tracks, effects and voices into playing sources, and keeps those sources
 * until they are reclaimed. A request looks up its database row, an Acquire method clears out
 * finished sources and makes a new one, and the source is started: music through PlayScheduled,
 * sounds and voices by a routine at the end of a frame. playingSoundInThisFrame is shared by those
 * routines and by music cut starts, and spreads the starts over frames. Beats, volume changes and
 * background switches are passed on to the sources in the lists. Awake makes the subscriptions
 * that OnDestroy undoes.
 */
#include "audio/sources/NativeSourceManager.h"

#include <algorithm>
#include <exception>

#include "audio/native/SoundPoolBridgePlayer.h"
#include "audio/sources/ISoundPlayedReceiver.h"
#include "audio/sources/SourceAllocator.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/io/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"
#include "platform/android/AndroidAudio.h"

namespace tilehop {

namespace {

// Erases in place: after an erase the next source has moved into slot i, so i advances only when a
// source is kept. The reclaim step runs before the erase, while the list still holds the source. A
// source whose test throws is kept.
template <class List, class Pred, class Take>
void Reclaim(List& list, Pred reclaimable, Take reclaim) {
    for (size_t i = 0; i < list.size();) {
        bool take = false;
        try {
            take = reclaimable(*list[i]);
        } catch (const std::exception& e) {
            Logger::LogException(e);
        }
        if (take) {
            reclaim(*list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// Destroys the engine object of each reclaimed source; used for music, which is not parked for
// reuse.
template <class List, class Pred>
void Reclaim(List& list, Pred reclaimable) {
    Reclaim(list, reclaimable, [](NativeAudioSource& s) { s.DestroyObject(); });
}

constexpr size_t kParkedSoundsReserve = 32;

}  // namespace

NativeSourceManager* NativeSourceManager::Instance() {
    // The cached handle reads as null once the manager is gone, and the search then runs again;
    // without a world there is nothing to search.
    if (NativeSourceManager* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    instance = engine::FindObjectOfType<NativeSourceManager>();
    return instance.Get();
}

void NativeSourceManager::Reflect(engine::FieldVisitor& v) {
    v.Field("musicFadeTime", musicFadeTime);
    v.Field("exchangeRate", exchangeRate);
}

void NativeSourceManager::Awake() {
    instance = this;
    parkedSounds_.reserve(kParkedSoundsReserve);
    parkedVoices_.reserve(kParkedSoundsReserve);
    initializedSystemList.clear();
    if (SaveManager* save = SaveManager::Instance()) {
        // This handler and the next capture a plain `this`, so OnDestroy has to remove both before
        // the manager goes away.
        volumeToken_ = save->onChangeVolumeEvent.Add([this](NativeAudioType t) { OnChangeVolume(t); });
    }
    cutToken_ =
        NativeMusicSource::onPlayMusicCutEvent().Add([this] { StartCoroutine(WaitSoundEnumeratorEndOfFrame()); });
}

void NativeSourceManager::OnDestroy() {
    // Clears the shared handle only if it still names this manager, so destroying an old one does
    // not unset a newer one.
    if (instance.Get() == this) instance = nullptr;
    // The routines use this manager's members, so they end before the sources and parked objects
    // are destroyed.
    StopAllCoroutines();
    StopAllMusic();
    if (IBeatClock* clock = clock_.Get()) clock->RemoveBeatListener(this);
    if (SaveManager* save = SaveManager::CurrentInstance()) save->onChangeVolumeEvent.Remove(volumeToken_);
    NativeMusicSource::onPlayMusicCutEvent().Remove(cutToken_);
    for (auto& s : musicSourceList) s->DestroyObject();
    for (auto& s : soundSourceList) s->DestroyObject();
    for (auto& s : voiceSourceList) s->DestroyObject();
    for (auto& p : parkedSounds_) {
        if (engine::GameObject* go = p.object.Get()) go->world().Destroy(go);
    }
    for (auto& p : parkedVoices_) {
        if (engine::GameObject* go = p.object.Get()) go->world().Destroy(go);
    }
    parkedSounds_.clear();
    parkedVoices_.clear();
}

// ---- pools ----

void NativeSourceManager::Initialize(int voiceNumber, NativeAudioType audioType) {
    // Each kind is set up once: a second call, even with another voiceNumber, is ignored until
    // UnloadAll takes the kind off the list.
    if (std::find(initializedSystemList.begin(), initializedSystemList.end(), audioType) !=
        initializedSystemList.end()) {
        return;
    }
    initializedSystemList.push_back(audioType);
    switch (audioType) {
        case NativeAudioType::Music: NativeMusicSource::Initialize(voiceNumber); break;
        case NativeAudioType::Sound:
        case NativeAudioType::Voice: NativeSoundSource::Initialize(voiceNumber, audioType); break;
        case NativeAudioType::Master: break;
    }
}

void NativeSourceManager::UnloadAll(NativeAudioType audioType) {
    if (audioType == NativeAudioType::Sound || audioType == NativeAudioType::Voice) {
        NativeSoundSource::UnloadAll(audioType);
    } else if (audioType == NativeAudioType::Music) {
        NativeMusicSource::UnloadAll();
    }
    initializedSystemList.remove(audioType);
}

void NativeSourceManager::Release() {
    UnloadAll(NativeAudioType::Music);
    UnloadAll(NativeAudioType::Sound);
    UnloadAll(NativeAudioType::Voice);
    initializedSystemList.clear();
}

// ---- music ----

void NativeSourceManager::ListenToBeatClock() {
    IBeatClock* clock = clock_.Get();
    if (clock == nullptr) {
        clock = engine::FindObjectOfType<IBeatClock>();
        clock_ = clock;
    }
    // AcquireMusic comes here for each start, so the manager is added only if it is not yet a
    // listener.
    if (clock != nullptr && !clock->HasBeatListener(this)) clock->AddBeatListener(this);
}

void NativeSourceManager::Beat(int beatIndex, float beatTime) {
    // By index: a beat never changes the list.
    for (size_t i = 0; i < musicSourceList.size(); ++i) musicSourceList[i]->Beat(beatIndex, beatTime);
}

std::shared_ptr<NativeMusicSource> NativeSourceManager::AcquireMusic(MusicType type) {
    AudioDatabase* db = AudioDatabase::Instance();
    const MusicEntry* row = db != nullptr ? db->GetAudioData(type) : nullptr;
    if (row == nullptr) return nullptr;
    // A muted or paused track is kept even when it is not playing, since FadeIn or Resume may
    // still want it.
    Reclaim(musicSourceList, [](NativeMusicSource& s) {
        return (!s.IsPlaying() || s.Source() == nullptr) && !s.IsMuted() && !s.IsPaused();
    });
    ListenToBeatClock();
    auto source = NativeMusicSource::Create(db->ConfiguredTemplate(*row), this, transform(), type,
                                            row->playingMode == PlayingMode::Native_Android, clock_.Get());
    source->folderName = row->androidMusicCutsFolderName;
    musicSourceList.push_back(source);
    return source;
}

void NativeSourceManager::Load(MusicType musicType, bool loadAllCuts) {
    AudioDatabase* db = AudioDatabase::Instance();
    const MusicEntry* row = db != nullptr ? db->GetAudioData(musicType) : nullptr;
    if (row == nullptr || !NativeAudioSource::IsAndroidPlatform() || row->playingMode != PlayingMode::Native_Android) {
        return;
    }
    const std::string ext(ToName(row->androidMusicCutsExtension));
    // Without loadAllCuts only cut 1 is loaded, or none if the row has no cuts; the source's
    // LoadRoutine fetches later ones during play.
    const int last = loadAllCuts ? row->androidMusicCutsNumber : std::min(row->androidMusicCutsNumber, 1);
    for (int i = 1; i <= last; ++i) {
        // The file name doubles as the pool id and has to match what BuildRing makes, for example
        // prefix + "03." + extension, or the source will not find its loaded cuts.
        const std::string file = row->androidMusicCutsPrefix + NativeMusicSource::TwoDigits(i) + "." + ext;
        NativeMusicSource::Load(file, "Music/" + row->androidMusicCutsFolderName + "/" + file, true);
    }
}

void NativeSourceManager::Play(MusicType type, int waitForEndOfFrame, bool isMute) {
    std::shared_ptr<NativeMusicSource> source = AcquireMusic(type);
    if (!source) {
        Logger::Log("Nincs audioSource: " + std::string(ToName(type)));
        return;
    }
    source->waitForEndOfFrame = waitForEndOfFrame;
    const MusicEntry* row = AudioDatabase::Instance()->GetAudioData(type);
    if (NativeAudioSource::IsAndroidPlatform()) {
        NativeMusicSource::beatPackValue = 8;
        if (row->playingMode == PlayingMode::Native_Android) {
            source->BuildRing(row->androidMusicCutsPrefix, row->androidMusicCutsNumber,
                              std::string(ToName(row->androidMusicCutsExtension)));
        }
    }
    // The start is put one beat length ahead, or at once when there is no clock.
    float delay = 0.0f;
    if (IBeatClock* clock = clock_.Get()) delay = clock->BeatLength();
    if (platform::AndroidAudio::DeviceModel().find("HUAWEI GRA") != std::string::npos) {
        Logger::Log("HUAWEI GRA devices");
        // This device model starts 0.125 s earlier: at 177 BPM a beat is about 0.339 s, so the
        // delay becomes 0.214 s. Setting scheduledTime also moves the source to its PrevBeat path,
        // which waits that long after the beat before the cut.
        delay -= 0.125f;
        source->scheduledTime = delay;
    }
    source->PlayScheduled(delay);
    // A muted start is still scheduled as usual, so that FadeIn can bring it up later.
    source->Mute(isMute);
}

void NativeSourceManager::Pause(MusicType type) {
    for (auto& s : musicSourceList) {
        if (s->type == type && s->IsPlaying()) s->Pause();
    }
}

void NativeSourceManager::Resume(MusicType type) {
    for (auto& s : musicSourceList) {
        if (s->type == type && s->IsPaused()) s->Resume();
    }
}

void NativeSourceManager::Stop(MusicType type) {
    for (auto& s : musicSourceList) {
        if (s->type == type && s->IsPlaying()) s->StopAudio();
    }
}

void NativeSourceManager::StopAllMusic() {
    for (auto& s : musicSourceList) {
        if (s->IsPlaying()) s->StopAudio();
    }
}

void NativeSourceManager::Mute(MusicType type, bool mute) {
    for (auto& s : musicSourceList) {
        if (s->type == type && s->IsPlaying()) s->Mute(mute);
    }
}

bool NativeSourceManager::IsPlaying(MusicType type) const {
    return std::any_of(musicSourceList.begin(), musicSourceList.end(),
                       [type](const auto& s) { return s->type == type && s->IsPlaying(); });
}

bool NativeSourceManager::IsPlayingMusic() const {
    return std::any_of(musicSourceList.begin(), musicSourceList.end(), [](const auto& s) { return s->IsPlaying(); });
}

bool NativeSourceManager::IsPausedMusic() const {
    return std::any_of(musicSourceList.begin(), musicSourceList.end(), [](const auto& s) { return s->IsPaused(); });
}

void NativeSourceManager::PauseAllMusic() { NativeMusicSource::PauseAll(); }

void NativeSourceManager::ResumeAllMusic() { StartCoroutine(ResumeAllMusicEnumerator()); }

engine::Routine NativeSourceManager::ResumeAllMusicEnumerator() {
    co_await engine::WaitForFrames(3);
    NativeMusicSource::ResumeAll();
}

void NativeSourceManager::FadeIn(MusicType type) {
    IBeatClock* clock = clock_.Get();
    // Fade needs a beat clock, so one is looked up again if none was found when the music was
    // acquired or it has gone since.
    if (clock == nullptr) {
        clock = engine::FindObjectOfType<IBeatClock>();
        clock_ = clock;
    }
    for (auto& s : musicSourceList) {
        if (s->type == type) {
            if (!s->IsPlaying()) Logger::LogError("Nem megy a zene: " + std::string(ToName(type)));
            s->Fade(true, musicFadeTime, exchangeRate, NativeAudioType::Music, clock);
        } else if (s->IsPlaying() && !s->IsMuted()) {
            // Tracks of other types that can be heard fade out with the same time and beat rate as
            // the fade in, so the two cross.
            s->Fade(false, musicFadeTime, exchangeRate, NativeAudioType::Music, clock);
        }
    }
}

void NativeSourceManager::MuteAllSoundAndMusic(bool mute) {
    // The flag is shared by every source, while the loops below reach only sources that are
    // playing now. Voices take the sound volume.
    NativeAudioSource::DirectMute(mute);
    const float music = mute ? 0.0f : NativeAudioSource::GetGameMusicVolume();
    const float sound = mute ? 0.0f : NativeAudioSource::GetGameSoundVolume();
    for (auto& s : musicSourceList) {
        if (s->IsPlaying()) s->SetVolume(music);
    }
    for (auto& s : soundSourceList) {
        if (s->IsPlaying()) s->SetVolume(sound);
    }
    for (auto& s : voiceSourceList) {
        if (s->IsPlaying()) s->SetVolume(sound);
    }
}

// ---- sounds ----

std::shared_ptr<NativeSoundSource> NativeSourceManager::AcquireSound(SoundType type) {
    AudioDatabase* db = AudioDatabase::Instance();
    const SoundEntry* row = db != nullptr ? db->GetAudioData(type) : nullptr;
    if (row == nullptr) return nullptr;
    Reclaim(
        soundSourceList, [](NativeSoundSource& s) { return !s.IsPlaying() || s.Source() == nullptr; },
        [this](NativeSoundSource& s) {
            if (engine::GameObject* go = s.Park(transform())) parkedSounds_.push_back({s.type, go});
        });
    engine::AudioSource* templ = db->ConfiguredTemplate(*row);
    engine::GameObject* reuse = templ != nullptr ? TakeParked(parkedSounds_, type) : nullptr;
    // allocate_shared puts the source and its reference counts into one block from
    // SourceAllocator; that block is held for as long as a weak pointer remains.
    auto source = std::allocate_shared<NativeSoundSource>(SourceAllocator<NativeSoundSource>(), templ, this,
                                                          transform(), type, reuse);
    soundSourceList.push_back(source);
    return source;
}

template <class Type>
engine::GameObject* NativeSourceManager::TakeParked(std::vector<Parked<Type>>& parked, Type type) {
    // Drops entries whose object was destroyed while parked, so the handle read below is not null.
    std::erase_if(parked, [](const Parked<Type>& p) { return p.object.Get() == nullptr; });
    if (parked.empty()) return nullptr;
    auto it = std::find_if(parked.begin(), parked.end(), [type](const Parked<Type>& p) { return p.type == type; });
    // An object of the same type is preferred, as it already has the right name. Otherwise the
    // last one parked is taken, which is cheap to erase. Taking it off the list keeps two sources
    // from sharing one object.
    if (it == parked.end()) it = parked.end() - 1;
    engine::GameObject* go = it->object.Get();
    parked.erase(it);
    return go;
}

void NativeSourceManager::Load(SoundType type) {
    AudioDatabase* db = AudioDatabase::Instance();
    const SoundEntry* row = db != nullptr ? db->GetAudioData(type) : nullptr;
    if (row == nullptr || !NativeAudioSource::IsAndroidPlatform() || !row->nativeSound()) return;
    // The type's name is the pool id, the same one ClipId gives when the sound is played.
    const std::string name(ToName(type));
    if (NativeSoundSource::IsLoaded(name, NativeAudioType::Sound)) return;
    const std::string path = std::string(AudioDatabase::soundDirectory) + "/" + row->androidSoundName + "." +
                             std::string(ToName(row->audioClipExtension));
    NativeSoundSource::Load(name, path, NativeAudioType::Sound);
}

void NativeSourceManager::Play(std::optional<SoundType> type, engine::Transform* parent, float pitch) {
    // A type that started less than 0.12 s ago and still plays is not started again; an older one
    // may overlap.
    if (!type || IsPlaying(*type)) return;
    AudioDatabase* db = AudioDatabase::Instance();
    const SoundEntry* row = db != nullptr ? db->GetAudioData(*type) : nullptr;
    if (row == nullptr) return;
    const bool native = NativeAudioSource::IsAndroidPlatform() && row->nativeSound();
    // A native sound that was not preloaded is logged and loaded now, and the start goes ahead at
    // the end of the frame all the same.
    if (native && !SoundPoolBridgePlayer::IsLoaded(ToName(*type), NativeAudioType::Sound)) {
        Logger::LogError("Ez a hang nincs előre betöltve: " + std::string(ToName(*type)));
        Load(*type);
    }
    if (row->audioSourceData._3DSound && parent == nullptr) {
        Logger::LogError("NativeSourceManager: the 3D sound " + std::string(ToName(*type)) + " has no parent");
        return;
    }
    SoundObject sound{type, row->nativeSound(), pitch, parent, row->audioSourceData._3DSound};
    StartCoroutine(PlaySoundEnumerator(sound));
}

// Spreads sounds that are not 3D over frames: of three asked for in one frame, one starts at the
// end of it and the others at the ends of the next two. A 3D sound does not wait for the flag but
// does set it, so it holds the others back.
engine::Routine NativeSourceManager::PlaySoundEnumerator(SoundObject sound) {
    co_await engine::WaitForEndOfFrame();
    if (!sound.is3D) {
        while (playingSoundInThisFrame) co_await engine::WaitForEndOfFrame();
    }
    // Set right after the test with no wait between, so no other routine can slip in.
    playingSoundInThisFrame = true;
    PlaySound(sound);
    co_await engine::NextFrame();
    playingSoundInThisFrame = false;
}

void NativeSourceManager::PlaySound(const SoundObject& sound) {
    try {
        if (sound.is3D && !sound.parent) {
            Logger::LogError("NativeSourceManager: a 3D sound lost its parent before it started");
            return;
        }
        std::shared_ptr<NativeSoundSource> source = AcquireSound(*sound.type);
        if (!source) return;
        // Has to come before Play, which picks the pool or the engine source by it.
        source->nativeSound = sound.nativeSound;
        engine::Transform* parent = sound.parent.Get();
        if (sound.is3D && parent != nullptr) {
            if (engine::GameObject* go = source->Object()) go->transform()->SetParentAndZero(parent);
        }
        // A pitch of 4 or more is not applied, and the source keeps the pitch it was made with.
        if (sound.pitch < 4.0f) source->SetPitch(sound.pitch);
        source->Play();
        if (parent != nullptr) {
            if (auto* receiver = parent->gameObject()->GetComponent<ISoundPlayedReceiver>()) receiver->Played(source);
        }
    } catch (const std::exception& e) {
        // Caught here so that PlaySoundEnumerator runs on and clears its flag; a flag left set
        // would hold back every later sound and voice that waits for it.
        Logger::LogException(e);
    }
}

bool NativeSourceManager::IsPlaying(SoundType type) const {
    return std::any_of(soundSourceList.begin(), soundSourceList.end(),
                       [type](const auto& s) { return s->type == type && s->IsPlaying() && s->GetPosition() < 0.12f; });
}

void NativeSourceManager::Stop(SoundType type) {
    for (auto& s : soundSourceList) {
        if (s->type == type) s->StopAudio();
    }
}

void NativeSourceManager::Pause(SoundType type) {
    for (auto& s : soundSourceList) {
        if (s->type == type) s->Pause();
    }
}

void NativeSourceManager::Resume(SoundType type) {
    for (auto& s : soundSourceList) {
        if (s->type == type && s->IsPaused()) s->Resume();
    }
}

// ---- voices ----

bool NativeSourceManager::VoiceIsNative(const VoiceEntry& voice) const {
    // The voice row is not asked for a playing mode: the sound row it names as its equivalent
    // decides.
    AudioDatabase* db = AudioDatabase::Instance();
    const SoundEntry* sound = db != nullptr ? db->GetAudioData(voice.eqvivalentSoundType) : nullptr;
    return NativeAudioSource::IsAndroidPlatform() && sound != nullptr && sound->nativeSound();
}

std::shared_ptr<NativeVoiceSource> NativeSourceManager::AcquireVoice(VoiceType type) {
    AudioDatabase* db = AudioDatabase::Instance();
    const VoiceEntry* voice = db != nullptr ? db->GetAudioData(type) : nullptr;
    const SoundEntry* row = voice != nullptr ? db->GetAudioData(voice->eqvivalentSoundType) : nullptr;
    if (row == nullptr) return nullptr;
    Reclaim(
        voiceSourceList, [](NativeVoiceSource& s) { return !s.IsPlaying(); },
        [this](NativeVoiceSource& s) {
            if (engine::GameObject* go = s.Park(transform())) parkedVoices_.push_back({s.voiceType, go});
        });
    engine::AudioSource* templ = db->ConfiguredTemplate(*row);
    // Has to be set before the source is made, because the constructor takes its volume from the
    // template, which was configured from the equivalent sound's row and not from the voice's.
    if (templ != nullptr) templ->volume = voice->volume;
    engine::GameObject* reuse = templ != nullptr ? TakeParked(parkedVoices_, type) : nullptr;
    auto source = std::allocate_shared<NativeVoiceSource>(SourceAllocator<NativeVoiceSource>(), templ, this,
                                                          transform(), type, reuse);
    voiceSourceList.push_back(source);
    return source;
}

// There are two stores: a native voice goes to the voice pool, any other is read as a clip into
// voiceAudioDictionary by a routine that waits for the file, so IsLoaded may still be false when
// this returns.
void NativeSourceManager::Load(VoiceType type) {
    AudioDatabase* db = AudioDatabase::Instance();
    const VoiceEntry* voice = db != nullptr ? db->GetAudioData(type) : nullptr;
    if (voice == nullptr) return;
    const std::string name(ToName(type));
    if (!VoiceIsNative(*voice)) {
        StartCoroutine(LoadWWW(type));
        return;
    }
    if (NativeSoundSource::IsLoaded(name, NativeAudioType::Voice)) return;
    NativeSoundSource::Load(name, engine::Application::PersistentDataPath() + "/Voice/",
                            name + "." + std::string(ToName(voice->extension)), NativeAudioType::Voice);
}

engine::Routine NativeSourceManager::LoadWWW(VoiceType type) {
    if (voiceAudioDictionary.count(type) > 0) co_return;
    AudioDatabase* db = AudioDatabase::Instance();
    const VoiceEntry* voice = db != nullptr ? db->GetAudioData(type) : nullptr;
    if (voice == nullptr) co_return;
    const std::string name(ToName(type));
    auto request = engine::AudioClipRequest::Start("file:///" + engine::Application::PersistentDataPath() + "/Voice/" +
                                                       name + "." + std::string(ToName(voice->extension)),
                                                   true);
    co_await engine::WaitUntil([request] { return request->IsDone(); });
    // Tested again after the wait, since two loads of one voice can overlap; the first clip stays.
    // A load that gives no clip stores nothing, so a later Load tries again.
    if (auto clip = request->Clip(); clip && voiceAudioDictionary.count(type) == 0) {
        clip->SetName(name);
        voiceAudioDictionary[type] = clip;
    }
}

void NativeSourceManager::Unload(VoiceType type) {
    SoundPoolBridgePlayer::Unload(std::string(ToName(type)), NativeAudioType::Voice);
}

bool NativeSourceManager::IsLoaded(VoiceType type) const {
    AudioDatabase* db = AudioDatabase::Instance();
    const VoiceEntry* voice = db != nullptr ? db->GetAudioData(type) : nullptr;
    if (voice != nullptr && VoiceIsNative(*voice)) {
        // Asks the same store that Load fills for this voice; an unknown voice falls through to
        // the dictionary.
        return NativeSoundSource::IsLoaded(std::string(ToName(type)), NativeAudioType::Voice);
    }
    return voiceAudioDictionary.count(type) > 0;
}

void NativeSourceManager::Play(std::optional<VoiceType> type, float pitch) {
    // Unlike a sound, a voice is not held back by an earlier start of the same type.
    if (!type) return;
    AudioDatabase* db = AudioDatabase::Instance();
    const VoiceEntry* voice = db != nullptr ? db->GetAudioData(*type) : nullptr;
    const SoundEntry* row = voice != nullptr ? db->GetAudioData(voice->eqvivalentSoundType) : nullptr;
    if (row == nullptr) return;
    const std::string name(ToName(*type));
    if (VoiceIsNative(*voice) && !NativeSoundSource::IsLoaded(name, NativeAudioType::Voice)) {
        Logger::LogError("Ez a hang nincs előre betöltve: " + name);
        Load(*type);
    }
    SoundObject sound{std::nullopt, row->nativeSound(), pitch, {}, false};
    StartCoroutine(PlayVoiceEnumerator(*type, sound));
}

// Waits on the same flag as sounds, so voices and sounds that are not 3D take turns, one start per
// frame.
engine::Routine NativeSourceManager::PlayVoiceEnumerator(VoiceType type, SoundObject sound) {
    co_await engine::WaitForEndOfFrame();
    while (playingSoundInThisFrame) co_await engine::WaitForEndOfFrame();
    playingSoundInThisFrame = true;
    PlayVoice(type, sound);
    co_await engine::NextFrame();
    playingSoundInThisFrame = false;
}

void NativeSourceManager::PlayVoice(VoiceType type, const SoundObject& sound) {
    std::shared_ptr<NativeVoiceSource> source = AcquireVoice(type);
    if (!source) return;
    if (sound.pitch < 4.0f) source->SetPitch(sound.pitch);
    source->nativeSound = NativeAudioSource::IsAndroidPlatform() && sound.nativeSound;
    auto clip = voiceAudioDictionary.find(type);
    // On the engine path the source gets the clip read by LoadWWW; without one it keeps the clip
    // it was made with.
    if (!source->nativeSound && clip != voiceAudioDictionary.end() && source->Source() != nullptr) {
        source->Source()->clip = clip->second;
    }
    source->Play();
}

bool NativeSourceManager::IsPlaying(VoiceType type) const {
    return std::any_of(voiceSourceList.begin(), voiceSourceList.end(), [type](const auto& s) {
        return s->voiceType == type && s->IsPlaying() && s->GetPosition() < 0.12f;
    });
}

void NativeSourceManager::Stop(VoiceType type) {
    for (auto& s : voiceSourceList) {
        if (s->voiceType == type) s->StopAudio();
    }
}

// ---- notifications ----

engine::Routine NativeSourceManager::WaitSoundEnumeratorEndOfFrame() {
    // Keeps sounds that wait for the flag out of the frame in which a music cut starts; they go on
    // from the next one.
    playingSoundInThisFrame = true;
    co_await engine::NextFrame();
    playingSoundInThisFrame = false;
}

void NativeSourceManager::OnChangeVolume(NativeAudioType type) {
    // Master changes both groups; voices follow the sound volume, and the Voice kind by itself
    // changes nothing.
    const bool music = type == NativeAudioType::Music || type == NativeAudioType::Master;
    const bool sound = type == NativeAudioType::Sound || type == NativeAudioType::Master;
    if (music) {
        for (auto& s : musicSourceList) {
            if (s->IsPlaying()) s->SetVolume(NativeAudioSource::GetGameMusicVolume());
        }
    }
    if (sound) {
        for (auto& s : soundSourceList) {
            if (s->IsPlaying()) s->SetVolume(NativeAudioSource::GetGameSoundVolume());
        }
        for (auto& s : voiceSourceList) {
            if (s->IsPlaying()) s->SetVolume(NativeAudioSource::GetGameSoundVolume());
        }
    }
}

void NativeSourceManager::OnBackground(bool background) {
    if (background) {
        // The flag records that this method did the pausing: if no music was playing at the
        // switch, none is resumed on return, and a second background call does nothing.
        if (!appWentBackground && IsPlayingMusic()) {
            appWentBackground = true;
            PauseAllMusic();
        }
    } else if (appWentBackground && IsPausedMusic()) {
        // Cleared before the delayed resume, so a repeated foreground call does not start a second
        // one.
        appWentBackground = false;
        StartCoroutine(ResumeAllMusicEnumerator());
    }
}

}  // namespace tilehop
