/*
 * Plays decoded sounds as a limited number of streams, each holding one mixer voice. The load
 * methods put samples into sounds_ under a new id, and Play starts a voice on them and adds a
 * stream whose id the other calls take. Ended voices are not reported back: DropEnded sweeps them
 * out of streams_ at the start of the operations that look at streams. Release empties both lists
 * and sets released_, after which loads and plays are refused. The calls also write a line to the
 * engine's call log when it is enabled.
 */
#include "platform/soundpool/SoundPool.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

constexpr uint8_t kPoolBus = 1;

}  // namespace

SoundPool::SoundPool(int maxStreams, int streamType, int srcQuality, std::string name)
    : name_(std::move(name)), maxStreams_(std::max(maxStreams, 1)), streamType_(streamType), srcQuality_(srcQuality) {
    if (maxStreams < 1) engine::Log::Warning("SoundPool '" + name_ + "': maxStreams below 1, using 1");
    sounds_.reserve(64);
    // Play makes room before it adds a stream, so the list stays within this capacity and
    // push_back does not have to move the voices.
    streams_.reserve(static_cast<size_t>(maxStreams_) + 1);
    Record("makePool",
           [&] {
               // Logs the maxStreams the caller passed, not the value raised to 1.
               return std::to_string(maxStreams) + ", " + std::to_string(streamType_) + ", " +
                      std::to_string(srcQuality_);
           },
           {});
}

SoundPool::~SoundPool() {
    if (!released_) {
        for (Stream& s : streams_) s.voice.Stop();
    }
}

void SoundPool::RecordText(const char* op, std::string args, std::string result) const {
    engine::Audio::Calls().Record("pool", name_, op, std::move(args), std::move(result), engine::Audio::CommandFrame());
}

int SoundPool::LoadResolved(const std::string& path, const std::string& shown, int priority, const char* op) {
    // Stays -1 for a released pool, an empty path, a file that can't be decoded and one with no
    // frames. The id counter moves only on success, so failed loads leave no gaps.
    int id = -1;
    if (released_) {
        engine::Log::Error("SoundPool '" + name_ + "': load after release: " + shown);
    } else if (!path.empty()) {
        if (auto decoded = engine::WavReader::ReadFile(path); decoded && decoded->frames > 0) {
            id = nextSoundId_++;
            sounds_.push_back(Sound{id, std::make_shared<const engine::SampleBuffer>(std::move(*decoded))});
        } else if (decoded) {
            engine::Log::Error("SoundPool '" + name_ + "': '" + shown + "' holds no samples");
        }
    }
    Record(op, "\"" + shown + "\", " + std::to_string(priority), std::to_string(id));
    return id;
}

int SoundPool::Load(const std::string& assetPath, int priority) {
    std::string path;
    if (auto found = engine::AudioAssets::Find(std::string(kAssetFolder) + "/" + assetPath)) {
        // When nothing is found the path stays empty, which LoadResolved turns into -1 while still
        // recording the call. For a released pool the error is left to LoadResolved, so it is
        // logged once.
        path = *found;
    } else if (!released_) {
        engine::Log::Error("SoundPool '" + name_ + "': no asset '" + assetPath + "'");
    }
    return LoadResolved(path, assetPath, priority, "load");
}

int SoundPool::LoadFile(const std::string& filePath, int priority) {
    return LoadResolved(filePath, filePath, priority, "loadFile");
}

bool SoundPool::IsLoaded(int soundId) const {
    return std::any_of(sounds_.begin(), sounds_.end(), [&](const Sound& s) { return s.id == soundId; });
}

// Erasing shifts the streams behind the removed ones, so pointers and iterators into streams_ must
// not be kept across this call.
void SoundPool::DropEnded() {
    streams_.erase(std::remove_if(streams_.begin(), streams_.end(), [](const Stream& s) { return !s.voice.Alive(); }),
                   streams_.end());
}

// The pointer returned is good until streams_ next changes, so callers use it at once and don't
// store it.
SoundPool::Stream* SoundPool::FindStream(int streamId) {
    DropEnded();
    for (Stream& s : streams_) {
        if (s.id == streamId) return &s;
    }
    return nullptr;
}

int SoundPool::Play(int soundId, float leftVolume, float rightVolume, int priority, int loop, float rate) {
    // The text is only made when calls are recorded: a steady frame allocates nothing here.
    std::string args;
    // Built once up front because each exit below records the same arguments with its own result.
    if (engine::Audio::Calls().Enabled())
        args = std::to_string(soundId) + ", " + Num(leftVolume) + ", " + Num(rightVolume) + ", " +
               std::to_string(priority) + ", " + std::to_string(loop) + ", " + Num(rate);
    auto sound = std::find_if(sounds_.begin(), sounds_.end(), [&](const Sound& s) { return s.id == soundId; });
    if (released_ || sound == sounds_.end()) {
        Record("play", args, "0");
        return 0;
    }
    // Ended streams have to go before the count, or finished sounds would take up places and cause
    // a playing one to be stopped.
    DropEnded();
    if (static_cast<int>(streams_.size()) >= maxStreams_) {
        auto victim = std::min_element(streams_.begin(), streams_.end(), [](const Stream& a, const Stream& b) {
            // Ids grow with time, so the smaller id is the older stream. With two places held by
            // ids 4 and 5, both of priority 1, a new sound of priority 1 stops stream 4, while one
            // of priority 0 gets no place and returns 0.
            return a.priority != b.priority ? a.priority < b.priority : a.id < b.id;
        });
        if (priority < victim->priority) {
            Record("play", args, "0");
            return 0;
        }
        victim->voice.Stop();
        streams_.erase(victim);
    }
    engine::VoiceParams p;
    p.gainLeft = std::clamp(leftVolume, 0.0f, 1.0f);
    p.gainRight = std::clamp(rightVolume, 0.0f, 1.0f);
    // NaN passes through clamp unchanged, since its comparisons are false, so it is replaced with
    // normal speed first.
    p.rate = std::isnan(rate) ? 1.0f : std::clamp(rate, 0.5f, 2.0f);
    p.loops = loop < 0 ? -1 : loop;
    p.bus = kPoolBus;
    Stream s;
    s.soundId = soundId;
    s.priority = priority;
    if (!s.voice.Start(sound->samples, p)) {
        Record("play", args, "0");
        return 0;
    }
    // The id is taken after the voice has started, so a failed start uses none up.
    s.id = nextStreamId_++;
    streams_.push_back(std::move(s));
    Record("play", args, std::to_string(streams_.back().id));
    return streams_.back().id;
}

void SoundPool::Pause(int streamId) {
    Record("pause", [&] { return std::to_string(streamId); }, {});
    if (Stream* s = FindStream(streamId); s && !s->paused) {
        s->voice.Pause();
        s->paused = true;
        // Marks the pause as the caller's own, so AutoResume passes this stream over.
        s->autoPaused = false;
    }
}

void SoundPool::Resume(int streamId) {
    Record("resume", [&] { return std::to_string(streamId); }, {});
    if (Stream* s = FindStream(streamId); s && s->paused) {
        s->voice.Resume();
        s->paused = false;
        // Resume also wakes a stream that AutoPause stopped. Clearing both flags leaves AutoResume
        // nothing to do for it.
        s->autoPaused = false;
    }
}

void SoundPool::Stop(int streamId) {
    Record("stop", [&] { return std::to_string(streamId); }, {});
    DropEnded();
    auto it = std::find_if(streams_.begin(), streams_.end(), [&](const Stream& s) { return s.id == streamId; });
    if (it == streams_.end()) return;
    it->voice.Stop();
    streams_.erase(it);
}

bool SoundPool::Unload(int soundId) {
    auto it = std::find_if(sounds_.begin(), sounds_.end(), [&](const Sound& s) { return s.id == soundId; });
    const bool found = it != sounds_.end();
    if (found) sounds_.erase(it);  // streams of the sound play on: the mixer holds their samples
    Record(
        "unload", [&] { return std::to_string(soundId); }, found ? "true" : "false");
    return found;
}

void SoundPool::SetVolume(int streamId, float leftVolume, float rightVolume) {
    Record("setVolume", [&] { return std::to_string(streamId) + ", " + Num(leftVolume) + ", " + Num(rightVolume); },
           {});
    if (Stream* s = FindStream(streamId))
        s->voice.SetGains(std::clamp(leftVolume, 0.0f, 1.0f), std::clamp(rightVolume, 0.0f, 1.0f));
}

void SoundPool::SetLoop(int streamId, int loop) {
    Record("setLoop", [&] { return std::to_string(streamId) + ", " + std::to_string(loop); }, {});
    // Any negative count is passed on as -1, the same rule as in Play.
    if (Stream* s = FindStream(streamId)) s->voice.SetLoops(loop < 0 ? -1 : loop);
}

void SoundPool::SetPriority(int streamId, int priority) {
    Record("setPriority", [&] { return std::to_string(streamId) + ", " + std::to_string(priority); }, {});
    if (Stream* s = FindStream(streamId)) s->priority = priority;
}

void SoundPool::SetRate(int streamId, float rate) {
    Record("setRate", [&] { return std::to_string(streamId) + ", " + Num(rate); }, {});
    if (Stream* s = FindStream(streamId)) s->voice.SetRate(std::isnan(rate) ? 1.0f : std::clamp(rate, 0.5f, 2.0f));
}

void SoundPool::AutoPause() {
    Record("autoPause", {}, {});
    DropEnded();
    for (Stream& s : streams_) {
        // Skipping paused streams keeps their autoPaused flag as it was, so a caller's pause is
        // not mistaken for an automatic one, and a second AutoPause in a row changes nothing.
        if (s.paused) continue;
        s.voice.Pause();
        s.paused = true;
        s.autoPaused = true;
    }
}

void SoundPool::AutoResume() {
    Record("autoResume", {}, {});
    DropEnded();
    for (Stream& s : streams_) {
        if (!s.autoPaused) continue;
        s.voice.Resume();
        s.paused = false;
        s.autoPaused = false;
    }
}

void SoundPool::Release() {
    Record("release", {}, {});
    // Voices are stopped before their streams are dropped. With both lists empty, later stream
    // calls find no match and a second Release has nothing to stop.
    for (Stream& s : streams_) s.voice.Stop();
    streams_.clear();
    sounds_.clear();
    released_ = true;
}

// Not const, because ended streams are removed before counting.
int SoundPool::ActiveStreams() {
    DropEnded();
    return static_cast<int>(streams_.size());
}

bool SoundPool::IsStreamActive(int streamId) { return FindStream(streamId) != nullptr; }

bool SoundPool::IsStreamPaused(int streamId) {
    Stream* s = FindStream(streamId);
    return s && s->paused;
}

}  // namespace platform
