/*
 * Lets callers play sounds by clip name instead of by number. For each kind it keeps a map from
 * name to sound id and a list, indexed by sound id, of the stream last started. Initialize makes
 * the pool, Load records the id, Play stores the stream, and Stop, Pause, Resume and SetVolume go
 * from name to sound to stream before they call the bridge. An id of 0 means "none" throughout, so
 * a name that was not loaded or has not played is skipped. All of this state is static and shared,
 * and UnLoadAll returns a kind to where Initialize is needed again.
 */
#include "audio/native/SoundPoolBridgePlayer.h"

#include <algorithm>
#include <array>

#include "audio/native/SoundPoolBridge.h"
#include "core/util/Logger.h"

namespace tilehop {

namespace {
// Starting capacities and not limits: they are used only to reserve room, and the containers grow
// past them.
constexpr size_t kMaxSoundNumber = 50;
constexpr size_t kMaxMusicCut = 150;
}  // namespace

void SoundPoolBridgePlayer::MakeStreamSlot(Maps& m, int soundId) {
    // The list is indexed by the id itself, so it needs id + 1 entries: id 7 with 3 entries grows
    // it to 8, the new ones 0. Ids of 0 or less get no slot.
    if (soundId > 0 && static_cast<size_t>(soundId) >= m.streams.size())
        m.streams.resize(static_cast<size_t>(soundId) + 1, 0);
}

// Kinds that have been initialised. Initialize tests the list before it adds to it, so a kind is
// in it at most once.
std::list<NativeAudioType> SoundPoolBridgePlayer::initializedAudioList;

SoundPoolBridgePlayer::Maps* SoundPoolBridgePlayer::MapsOf(NativeAudioType kind) {
    static std::array<Maps, 3> maps = [] {
        std::array<Maps, 3> m;
        m[0].ids.reserve(kMaxMusicCut);
        m[1].ids.reserve(kMaxSoundNumber);
        m[2].ids.reserve(kMaxMusicCut);
        // One more than the number of sounds, because entry 0 is never used for a sound.
        m[0].streams.reserve(kMaxMusicCut + 1);
        m[1].streams.reserve(kMaxSoundNumber + 1);
        m[2].streams.reserve(kMaxMusicCut + 1);
        return m;
    }();
    switch (kind) {
        case NativeAudioType::Music: return &maps[0];
        case NativeAudioType::Sound: return &maps[1];
        case NativeAudioType::Voice: return &maps[2];
        default: return nullptr;
    }
}

void SoundPoolBridgePlayer::Initialize(int soundNumber, NativeAudioType kind) {
    // A second call keeps the existing pool and its loaded sounds, even when soundNumber differs.
    // UnLoadAll has to come first to change the size.
    if (IsInitialized(kind)) return;
    initializedAudioList.push_back(kind);
    SoundPoolBridge::makePool(soundNumber, kind);
}

bool SoundPoolBridgePlayer::IsInitialized(NativeAudioType kind) {
    return std::find(initializedAudioList.begin(), initializedAudioList.end(), kind) != initializedAudioList.end();
}

void SoundPoolBridgePlayer::Record(std::string_view ID, int soundId, NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return;
    // A failed load leaves no entry, so IsLoaded stays false and a later Load of the same name
    // tries again.
    if (soundId > 0) {
        m->ids.insert_or_assign(std::string(ID), soundId);
        MakeStreamSlot(*m, soundId);
    } else {
        Logger::LogError("SoundPoolBridgePlayer: could not load " + std::string(ID));
    }
}

void SoundPoolBridgePlayer::Load(std::string_view ID, const std::string& path, NativeAudioType kind) {
    // The name alone decides: a loaded name is not loaded again, even from another path.
    if (MapsOf(kind) == nullptr || IsLoaded(ID, kind)) return;
    Record(ID, SoundPoolBridge::load(path, kind), kind);
}

void SoundPoolBridgePlayer::Load(std::string_view ID, const std::string& path, const std::string& file,
                                 NativeAudioType kind) {
    if (MapsOf(kind) == nullptr || IsLoaded(ID, kind)) return;
    Record(ID, SoundPoolBridge::load(path, file, kind), kind);
}

bool SoundPoolBridgePlayer::IsLoaded(std::string_view ID, NativeAudioType kind) {
    const Maps* m = MapsOf(kind);
    return m != nullptr && m->ids.count(ID) > 0;
}

int SoundPoolBridgePlayer::GetSoundIdByClipName(std::string_view ID, NativeAudioType kind) {
    const Maps* m = MapsOf(kind);
    if (m == nullptr) return 0;
    auto it = m->ids.find(ID);
    return it == m->ids.end() ? 0 : it->second;
}

int SoundPoolBridgePlayer::CreateSoundIdByClipName(std::string_view ID, NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return 0;
    if (int id = GetSoundIdByClipName(ID, kind); id != 0) return id;
    // Takes the smallest positive id that no name of this kind holds: with 1, 2 and 4 in use it
    // gives 3. The break leaves before ++candidate, which would otherwise step past the free id.
    // Nothing is loaded into the pool here.
    int candidate = 1;
    for (bool taken = true; taken; ++candidate) {
        taken = std::any_of(m->ids.begin(), m->ids.end(), [&](const auto& e) { return e.second == candidate; });
        if (!taken) break;
    }
    m->ids.insert_or_assign(std::string(ID), candidate);
    MakeStreamSlot(*m, candidate);
    return candidate;
}

int SoundPoolBridgePlayer::GetStreamIdBySoundId(int soundId, NativeAudioType kind) {
    const Maps* m = MapsOf(kind);
    if (m == nullptr) return 0;
    // The range test covers sounds whose slot was never made or was cleared; they read as 0, no
    // stream.
    return soundId > 0 && static_cast<size_t>(soundId) < m->streams.size() ? m->streams[static_cast<size_t>(soundId)]
                                                                           : 0;
}

int SoundPoolBridgePlayer::GetStreamIdByClipName(std::string_view ID, NativeAudioType kind) {
    const int soundId = GetSoundIdByClipName(ID, kind);
    return soundId == 0 ? 0 : GetStreamIdBySoundId(soundId, kind);
}

void SoundPoolBridgePlayer::Play(std::string_view ID, float volume, int priority, int loop, float rate,
                                 NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return;
    // Rates outside 0.5 to 2 are pulled to the nearer end, so 3 plays as 2. This is the range
    // Android's SoundPool supports.
    rate = std::clamp(rate, 0.5f, 2.0f);
    const int soundId = GetSoundIdByClipName(ID, kind);
    if (soundId <= 0) {
        Logger::LogError("SoundPoolBridgePlayer: " + std::string(ID) + " is not loaded and does not play");
        return;
    }
    const int stream = SoundPoolBridge::play(soundId, volume, volume, priority, loop, rate, kind);
    MakeStreamSlot(*m, soundId);
    // One stream is kept per sound. Playing the clip again replaces it, so Stop, Pause, Resume and
    // SetVolume then reach only the newest one.
    m->streams[static_cast<size_t>(soundId)] = stream;
}

void SoundPoolBridgePlayer::Stop(std::string_view ID, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::stop(s, kind);
}

void SoundPoolBridgePlayer::Pause(std::string_view ID, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::pause(s, kind);
}

void SoundPoolBridgePlayer::Resume(std::string_view ID, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::resume(s, kind);
}

void SoundPoolBridgePlayer::SetVolume(std::string_view ID, float value, NativeAudioType kind) {
    // The -1 for the right side makes the bridge use the left volume for both.
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::setVolume(s, value, -1.0f, kind);
}

void SoundPoolBridgePlayer::PauseAll(NativeAudioType kind) { SoundPoolBridge::pauseAll(kind); }
void SoundPoolBridgePlayer::ResumeAll(NativeAudioType kind) { SoundPoolBridge::resumeAll(kind); }

void SoundPoolBridgePlayer::Unload(std::string_view ID, NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    const int soundId = GetSoundIdByClipName(ID, kind);
    if (m == nullptr || soundId == 0) return;
    SoundPoolBridge::unload(soundId, kind);
    // Cleared so that a sound given this id later does not start with the old stream. The name is
    // erased last, after its id has been used.
    if (static_cast<size_t>(soundId) < m->streams.size()) m->streams[static_cast<size_t>(soundId)] = 0;
    m->ids.erase(m->ids.find(ID));
}

void SoundPoolBridgePlayer::UnLoadAll(NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return;
    // The sounds are unloaded while the pool still exists; after releasePool the bridge would
    // ignore these calls.
    for (const auto& [id, soundId] : m->ids) SoundPoolBridge::unload(soundId, kind);
    m->ids.clear();
    m->streams.clear();
    SoundPoolBridge::releasePool(kind);
    // Without this, Initialize would take the kind as ready and make no new pool.
    initializedAudioList.remove(kind);
}

void SoundPoolBridgePlayer::ResetForTests() {
    for (NativeAudioType k : {NativeAudioType::Music, NativeAudioType::Sound, NativeAudioType::Voice}) {
        // No unload for each sound here, as the bridge's reset below drops the pools whole.
        MapsOf(k)->ids.clear();
        MapsOf(k)->streams.clear();
    }
    initializedAudioList.clear();
    SoundPoolBridge::ResetForTests();
}

}  // namespace tilehop
