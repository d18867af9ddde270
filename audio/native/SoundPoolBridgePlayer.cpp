#include "audio/native/SoundPoolBridgePlayer.h"

#include <algorithm>
#include <array>

#include "audio/native/SoundPoolBridge.h"
#include "core/util/Logger.h"

namespace tilehop {

namespace {
constexpr size_t kMaxSoundNumber = 50;
constexpr size_t kMaxMusicCut = 150;
}  // namespace

std::list<NativeAudioType> SoundPoolBridgePlayer::initializedAudioList;

SoundPoolBridgePlayer::Maps* SoundPoolBridgePlayer::MapsOf(NativeAudioType kind) {
    static std::array<Maps, 3> maps = [] {
        std::array<Maps, 3> m;
        m[0].ids.reserve(kMaxMusicCut);
        m[1].ids.reserve(kMaxSoundNumber);
        m[2].ids.reserve(kMaxMusicCut);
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
    if (IsInitialized(kind)) return;
    initializedAudioList.push_back(kind);
    SoundPoolBridge::makePool(soundNumber, kind);
}

bool SoundPoolBridgePlayer::IsInitialized(NativeAudioType kind) {
    return std::find(initializedAudioList.begin(), initializedAudioList.end(), kind) != initializedAudioList.end();
}

void SoundPoolBridgePlayer::Record(const std::string& ID, int soundId, NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return;
    if (soundId > 0) {
        m->ids[ID] = soundId;
    } else {
        Logger::LogError("SoundPoolBridgePlayer: could not load " + ID);
    }
}

void SoundPoolBridgePlayer::Load(const std::string& ID, const std::string& path, NativeAudioType kind) {
    if (MapsOf(kind) == nullptr || IsLoaded(ID, kind)) return;
    Record(ID, SoundPoolBridge::load(path, kind), kind);
}

void SoundPoolBridgePlayer::Load(const std::string& ID, const std::string& path, const std::string& file,
                                 NativeAudioType kind) {
    if (MapsOf(kind) == nullptr || IsLoaded(ID, kind)) return;
    Record(ID, SoundPoolBridge::load(path, file, kind), kind);
}

bool SoundPoolBridgePlayer::IsLoaded(const std::string& ID, NativeAudioType kind) {
    const Maps* m = MapsOf(kind);
    return m != nullptr && m->ids.count(ID) > 0;
}

int SoundPoolBridgePlayer::GetSoundIdByClipName(const std::string& ID, NativeAudioType kind) {
    const Maps* m = MapsOf(kind);
    if (m == nullptr) return 0;
    auto it = m->ids.find(ID);
    return it == m->ids.end() ? 0 : it->second;
}

int SoundPoolBridgePlayer::CreateSoundIdByClipName(const std::string& ID, NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return 0;
    if (int id = GetSoundIdByClipName(ID, kind); id != 0) return id;
    int candidate = 1;
    for (bool taken = true; taken; ++candidate) {
        taken = std::any_of(m->ids.begin(), m->ids.end(), [&](const auto& e) { return e.second == candidate; });
        if (!taken) break;
    }
    m->ids[ID] = candidate;
    return candidate;
}

int SoundPoolBridgePlayer::GetStreamIdBySoundId(int soundId, NativeAudioType kind) {
    const Maps* m = MapsOf(kind);
    if (m == nullptr) return 0;
    auto it = m->streams.find(soundId);
    return it == m->streams.end() ? 0 : it->second;
}

int SoundPoolBridgePlayer::GetStreamIdByClipName(const std::string& ID, NativeAudioType kind) {
    const int soundId = GetSoundIdByClipName(ID, kind);
    return soundId == 0 ? 0 : GetStreamIdBySoundId(soundId, kind);
}

void SoundPoolBridgePlayer::Play(const std::string& ID, float volume, int priority, int loop, float rate,
                                 NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return;
    rate = std::clamp(rate, 0.5f, 2.0f);
    const int soundId = GetSoundIdByClipName(ID, kind);
    if (soundId <= 0) {
        Logger::LogError("SoundPoolBridgePlayer: " + ID + " is not loaded and does not play");
        return;
    }
    m->streams[soundId] = SoundPoolBridge::play(soundId, volume, volume, priority, loop, rate, kind);
}

void SoundPoolBridgePlayer::Stop(const std::string& ID, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::stop(s, kind);
}

void SoundPoolBridgePlayer::Pause(const std::string& ID, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::pause(s, kind);
}

void SoundPoolBridgePlayer::Resume(const std::string& ID, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::resume(s, kind);
}

void SoundPoolBridgePlayer::SetVolume(const std::string& ID, float value, NativeAudioType kind) {
    if (int s = GetStreamIdByClipName(ID, kind); s != 0) SoundPoolBridge::setVolume(s, value, -1.0f, kind);
}

void SoundPoolBridgePlayer::PauseAll(NativeAudioType kind) { SoundPoolBridge::pauseAll(kind); }
void SoundPoolBridgePlayer::ResumeAll(NativeAudioType kind) { SoundPoolBridge::resumeAll(kind); }

void SoundPoolBridgePlayer::Unload(const std::string& ID, NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    const int soundId = GetSoundIdByClipName(ID, kind);
    if (m == nullptr || soundId == 0) return;
    SoundPoolBridge::unload(soundId, kind);
    m->streams.erase(soundId);
    m->ids.erase(ID);
}

void SoundPoolBridgePlayer::UnLoadAll(NativeAudioType kind) {
    Maps* m = MapsOf(kind);
    if (m == nullptr) return;
    for (const auto& [id, soundId] : m->ids) SoundPoolBridge::unload(soundId, kind);
    m->ids.clear();
    m->streams.clear();
    SoundPoolBridge::releasePool(kind);
    initializedAudioList.remove(kind);
}

void SoundPoolBridgePlayer::ResetForTests() {
    for (NativeAudioType k : {NativeAudioType::Music, NativeAudioType::Sound, NativeAudioType::Voice}) {
        MapsOf(k)->ids.clear();
        MapsOf(k)->streams.clear();
    }
    initializedAudioList.clear();
    SoundPoolBridge::ResetForTests();
}

}  // namespace tilehop
