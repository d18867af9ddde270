/*
 * Forwards each sound call to the platform pool of its kind. Index() turns a kind into a slot of
 * the Pools() array, and Pool() gives the slot's pool or null, which the calls test before using
 * it. makePool fills a slot and releasePool empties it, so load and play give -1 before the first
 * and after the second. Sound and stream ids belong to the pool that gave them, so an id has to be
 * passed back with the same kind. The pools and the debug flag are shared by the whole process.
 */
#include "audio/native/SoundPoolBridge.h"

#include <algorithm>
#include <array>
#include <memory>
#include <sstream>

#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "platform/android/AndroidAudio.h"
#include "platform/soundpool/SoundPool.h"

namespace tilehop {

namespace {

constexpr int kStreamMusic = platform::AndroidAudio::kStreamMusic;  // used by all three kinds
bool hasObb = false;

// Never destroyed: the pools outlive scenes, and at the process end the audio output they play
// on may already be gone, so they are not torn down after it (UnLoadAll releases a pool).
std::array<std::unique_ptr<platform::SoundPool>, 3>& Pools() {
    // Created on the first call with three null entries; a null entry is how Pool() sees that a
    // kind has no pool.
    static auto* pools = new std::array<std::unique_ptr<platform::SoundPool>, 3>();
    return *pools;
}

// Gives the slot in Pools(). The -1 for other kinds must be tested before it is used as an index.
int Index(NativeAudioType kind) {
    switch (kind) {
        case NativeAudioType::Music: return 0;
        case NativeAudioType::Sound: return 1;
        case NativeAudioType::Voice: return 2;
        default: return -1;
    }
}

const char* PoolName(NativeAudioType kind) {
    switch (kind) {
        case NativeAudioType::Music: return "Music";
        case NativeAudioType::Sound: return "Sound";
        case NativeAudioType::Voice: return "Voice";
        default: return "Master";
    }
}

template <class... A>
void Debug(A&&... parts) {
    // Returns before the stream is built, so a call costs no text formatting while debug is off.
    if (!SoundPoolBridge::debug) return;
    std::ostringstream s;
    s << "SoundPoolBridge: ";
    (s << ... << parts);
    engine::Log::Info(s.str());
}

std::string Slashes(std::string s) {
    std::replace(s.begin(), s.end(), '\\', '/');
    return s;
}

}  // namespace

bool SoundPoolBridge::debug = false;

int SoundPoolBridge::GetStream(NativeAudioType kind) { return Index(kind) < 0 ? -1 : kStreamMusic; }
// max lifts the -1 of an unknown kind to 0. Voice, with index 2, gets quality 2 here and load
// priority 3 below; Master gets 0 and 1.
int SoundPoolBridge::GetSourceQuality(NativeAudioType kind) { return std::max(Index(kind), 0); }
int SoundPoolBridge::GetLoadPriority(NativeAudioType kind) { return std::max(Index(kind), 0) + 1; }

bool SoundPoolBridge::IsExpansionAssetsPath(std::string_view path) {
    return platform::AndroidAudio::IsExpansionAssetsPath(path);
}

platform::SoundPool* SoundPoolBridge::Pool(NativeAudioType kind) {
    const int i = Index(kind);
    return i < 0 ? nullptr : Pools()[i].get();
}

void SoundPoolBridge::makePool(int maxStreams, NativeAudioType kind) {
    // Set up on first use: the call lines are written while the log level is "Log".
    static const bool setUp = [] {
        // Runs only in the first makePool of the process. It overwrites whatever debug held
        // before, and a later change of the log level is not picked up here.
        debug = Varel::DebugMode::LogLevel(Varel::DebugMode::LOG::Log);
        return true;
    }();
    (void)setUp;
    Debug("makePool(", maxStreams, ")");
    const int i = Index(kind);
    if (i < 0) return;
    // The old pool is released before the new one is built, so the two never hold their streams
    // together. Sound ids loaded into the old pool must be loaded again.
    if (Pools()[i]) Pools()[i]->Release();
    Pools()[i] =
        std::make_unique<platform::SoundPool>(maxStreams, GetStream(kind), GetSourceQuality(kind), PoolName(kind));
}

int SoundPoolBridge::load(const std::string& audioFile, NativeAudioType kind) {
    const std::string file = Slashes(audioFile);
    Debug("load(\"", file, "\")");
    platform::SoundPool* pool = Pool(kind);
    if (pool == nullptr) {
        engine::Log::Info("SoundPoolBridge: Use makePool() before load()!");
        // SoundPoolBridgePlayer::Record counts any id of 0 or less as a failed load, so this -1
        // leaves no entry there.
        return -1;
    }
    return pool->Load(hasObb ? "assets/" + file : file, GetLoadPriority(kind));
}

int SoundPoolBridge::load(const std::string& path, const std::string& audioFile, NativeAudioType kind) {
    const std::string dir = Slashes(path);
    Debug("load(\"", dir, "\")");
    platform::SoundPool* pool = Pool(kind);
    if (pool == nullptr) {
        engine::Log::Info("SoundPoolBridge: Use makePool() before load()!");
        return -1;
    }
    // Only the directory has its backslashes turned; audioFile is appended as given. With path
    // "a\b" and file "c.wav" the pool is asked for "a/b/c.wav".
    return pool->LoadFile(dir + "/" + audioFile, GetLoadPriority(kind));
}

int SoundPoolBridge::play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate,
                          NativeAudioType kind) {
    Debug("play(", soundID, ", ", leftVolume, ", ", rightVolume, ", ", priority, ", ", loop, ", ", rate, ")");
    platform::SoundPool* pool = Pool(kind);
    if (pool == nullptr) return -1;
    // -1 is a marker and not a volume, so it is replaced before the pool sees it: left 0.5 and
    // right -1 play as 0.5 on both sides.
    if (rightVolume == -1.0f) rightVolume = leftVolume;
    return pool->Play(soundID, leftVolume, rightVolume, priority, loop, rate);
}

void SoundPoolBridge::pause(int streamID, NativeAudioType kind) {
    Debug("pause(", streamID, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->Pause(streamID);
}

void SoundPoolBridge::resume(int streamID, NativeAudioType kind) {
    Debug("resume(", streamID, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->Resume(streamID);
}

void SoundPoolBridge::stop(int streamID, NativeAudioType kind) {
    Debug("stop(", streamID, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->Stop(streamID);
}

void SoundPoolBridge::unload(int soundID, NativeAudioType kind) {
    Debug("unload(", soundID, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->Unload(soundID);
}

void SoundPoolBridge::setVolume(int streamID, float leftVolume, float rightVolume, NativeAudioType kind) {
    Debug("setVolume(", streamID, ", ", leftVolume, ", ", rightVolume, ")");
    if (rightVolume == -1.0f) rightVolume = leftVolume;
    if (platform::SoundPool* pool = Pool(kind)) pool->SetVolume(streamID, leftVolume, rightVolume);
}

void SoundPoolBridge::setLoop(int streamID, int loop, NativeAudioType kind) {
    Debug("setLoop(", streamID, ", ", loop, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->SetLoop(streamID, loop);
}

void SoundPoolBridge::setPriority(int streamID, int priority, NativeAudioType kind) {
    Debug("setPriority(", streamID, ", ", priority, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->SetPriority(streamID, priority);
}

void SoundPoolBridge::setRate(int streamID, float rate, NativeAudioType kind) {
    Debug("setRate(", streamID, ", ", rate, ")");
    if (platform::SoundPool* pool = Pool(kind)) pool->SetRate(streamID, rate);
}

void SoundPoolBridge::pauseAll(NativeAudioType kind) {
    Debug("pauseAll()");
    if (platform::SoundPool* pool = Pool(kind)) pool->AutoPause();
}

void SoundPoolBridge::resumeAll(NativeAudioType kind) {
    Debug("resumeAll()");
    if (platform::SoundPool* pool = Pool(kind)) pool->AutoResume();
}

void SoundPoolBridge::releasePool(NativeAudioType kind) {
    Debug("releasePool()");
    const int i = Index(kind);
    // Releasing a kind that has no pool is allowed and does nothing, so a second call in a row is
    // harmless.
    if (i < 0 || !Pools()[i]) return;
    Pools()[i]->Release();
    // Emptying the slot makes Pool() return null, so later calls for this kind do nothing until
    // makePool fills it again.
    Pools()[i].reset();
}

void SoundPoolBridge::ResetForTests() {
    for (auto& p : Pools()) p.reset();
    // The set-up inside makePool is not repeated once it has run, so after that debug stays false
    // until something sets it.
    debug = false;
}

}  // namespace tilehop
