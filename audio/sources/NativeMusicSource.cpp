/*
 * Plays one music start along one of two paths chosen by CutPath: short files in turn on the sound
 * pool, or one clip on the engine audio source. On the cut path PlayScheduled makes no sound; the
 * beats do, through Beat, Play and SendCut, while StartLoad fetches the following cut a few frames
 * later. A source with a non-zero scheduledTime goes through PrevBeat instead, which acts one beat
 * early and waits. These steps share actualMusicCut, so the ring must be built before the first
 * beat. Routines hold the source weakly and look it up again after a wait before using it.
 */
#include "audio/sources/NativeMusicSource.h"

#include <string_view>

#include "audio/native/SoundPoolBridgePlayer.h"
#include "audio/sources/ShortText.h"
#include "core/util/Logger.h"
#include "engine/audio/Audio.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

namespace {

// Integer remainder with the sign of the dividend, as the beat arithmetic expects.
int Mod(int a, int b) { return a % b; }

}  // namespace

engine::Event<>& NativeMusicSource::onPlayMusicCutEvent() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& NativeMusicSource::onPauseAllEvent() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& NativeMusicSource::onResumeAllEvent() {
    static engine::Event<> e;
    return e;
}

std::shared_ptr<NativeMusicSource> NativeMusicSource::Create(engine::AudioSource* templ, engine::Component* runner,
                                                             engine::Transform* parent, MusicType type, bool musicCuts,
                                                             IBeatClock* clock) {
    // The handlers need a weak pointer, which exists only once a shared pointer owns the source;
    // that is why they are added here and not in the constructor.
    auto source = std::make_shared<NativeMusicSource>(templ, runner, parent, type, musicCuts, clock);
    std::weak_ptr<NativeMusicSource> weak = source;
    source->pauseToken_ = onPauseAllEvent().Add([weak] {
        if (auto s = weak.lock()) s->OnPause();
    });
    source->resumeToken_ = onResumeAllEvent().Add([weak] {
        if (auto s = weak.lock()) s->OnResume();
    });
    return source;
}

NativeMusicSource::NativeMusicSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent,
                                     MusicType type_, bool musicCuts_, IBeatClock* clock)
    : NativeAudioSource(templ, runner, parent), type(type_), musicCuts(musicCuts_), clock_(clock) {
    if (engine::GameObject* go = Object()) go->SetName(std::string(ToName(type_)));
    stopped = true;
}

NativeMusicSource::~NativeMusicSource() {
    onPauseAllEvent().Remove(pauseToken_);
    onResumeAllEvent().Remove(resumeToken_);
}

std::weak_ptr<NativeMusicSource> NativeMusicSource::Weak() {
    return std::static_pointer_cast<NativeMusicSource>(shared_from_this());
}

std::string NativeMusicSource::TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

void NativeMusicSource::BuildRing(const std::string& prefix, int count, const std::string& extension) {
    ring_.clear();
    cutNumber = count;
    ring_.push_back(std::make_unique<MusicCut>(prefix + "01." + extension, 1));
    for (int i = 2; i <= count; ++i)
        ring_.push_back(std::make_unique<MusicCut>(prefix + TwoDigits(i) + "." + extension, i));
    // The remainder closes the ring: with 30 cuts, index 29 links to (29 + 1) % 30 = 0. A single
    // cut links to itself, so no link is null. The links are plain pointers into ring_, and a
    // rebuild frees the cuts they point at.
    for (size_t i = 0; i < ring_.size(); ++i) ring_[i]->nextMusicCuts = ring_[(i + 1) % ring_.size()].get();
    actualMusicCut = ring_.front().get();
}

void NativeMusicSource::Initialize(int count) {
    soundNumber = count;
    SoundPoolBridgePlayer::Initialize(count, NativeAudioType::Music);
}

void NativeMusicSource::Load(const std::string& id, const std::string& directory, bool cuts) {
    if (IsAndroidPlatform() && cuts) SoundPoolBridgePlayer::Load(id, directory, NativeAudioType::Music);
}

bool NativeMusicSource::IsLoaded(std::string_view id, bool cuts) {
    const int soundId = SoundPoolBridgePlayer::GetSoundIdByClipName(id, NativeAudioType::Music);
    Logger::Log((ShortText<64>() << "IsLoaded music nativeId: " << soundId).View());
    return IsAndroidPlatform() && cuts && soundId > 0;
}

void NativeMusicSource::UnloadAll() {
    if (IsAndroidPlatform()) SoundPoolBridgePlayer::UnLoadAll(NativeAudioType::Music);
}

void NativeMusicSource::PauseAll() {
    if (IsAndroidPlatform()) SoundPoolBridgePlayer::PauseAll(NativeAudioType::Music);
    onPauseAllEvent().Invoke();
}

void NativeMusicSource::ResumeAll() {
    if (IsAndroidPlatform()) SoundPoolBridgePlayer::ResumeAll(NativeAudioType::Music);
    onResumeAllEvent().Invoke();
}

float NativeMusicSource::GetMusicCutDuration() {
    // With the defaults, 8 beats x 60 / 177 BPM is about 2.71 s for each cut.
    return static_cast<float>(beatPackValue) * 60.0f / static_cast<float>(defaultBPM);
}

void NativeMusicSource::MuteCut() {
    if (IsAndroidPlatform() && musicCuts && actualMusicCut != nullptr) {
        SoundPoolBridgePlayer::SetVolume(actualMusicCut->id, 0.0f, NativeAudioType::Music);
    }
}

// Acts on the current cut, so a caller that moves actualMusicCut has to call this first, or the
// old cut goes on sounding.
void NativeMusicSource::StopMusicCut() {
    MuteCut();
    if (actualMusicCut != nullptr) SoundPoolBridgePlayer::Stop(actualMusicCut->id, NativeAudioType::Music);
}

void NativeMusicSource::Release() {
    StopAudio();
    if (CutPath() && actualMusicCut != nullptr)
        SoundPoolBridgePlayer::Unload(actualMusicCut->id, NativeAudioType::Music);
}

float NativeMusicSource::GetDuration() const {
    return CutPath() ? GetMusicCutDuration() * static_cast<float>(cutNumber) : NativeAudioSource::GetDuration();
}

// On the cut path this is the cut's place in the track plus the time since startTime, so startTime
// has to be the start of this cut: one second into cut 3 gives 2 x 2.71 + 1, about 6.42 s.
float NativeMusicSource::GetPosition() const {
    if (!CutPath()) return NativeAudioSource::GetPosition();
    const int beat = actualMusicCut != nullptr ? actualMusicCut->beat : 1;
    return static_cast<float>(beat - 1) * GetMusicCutDuration() + (Now() - startTime);
}

void NativeMusicSource::SetVolume(float v) {
    NativeAudioSource::SetVolume(v);
    if (CutPath() && actualMusicCut != nullptr)
        SoundPoolBridgePlayer::SetVolume(actualMusicCut->id, v, NativeAudioType::Music);
}

void NativeMusicSource::PlayScheduled(float time) {
    paused = false;
    startTime = Now() + time;
    if (CutPath()) {
        StartCoroutine(ClearStoppedRoutine(Weak(), time));
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->PlayScheduled(engine::Audio::DspTime() + time);
    }
}

// Clears the flag before the wait, and only for a source without a beat clock. With a clock a new
// source stays stopped, which is what leads beat 1 to the branch in Beat that starts the current
// cut.
engine::Routine NativeMusicSource::ClearStoppedRoutine(std::weak_ptr<NativeMusicSource> self, float time) {
    if (auto s = self.lock(); s && !s->clock_) s->stopped = false;
    co_await engine::WaitForSeconds(time);
}

void NativeMusicSource::Play() {
    NativeAudioSource::Play();
    if (!CutPath()) {
        if (engine::AudioSource* s = audioSource.Get()) s->Play();
        return;
    }
    if (actualMusicCut == nullptr) return;
    if (SoundPoolBridgePlayer::GetSoundIdByClipName(actualMusicCut->id, NativeAudioType::Music) <= 0) {
        Logger::LogError((ShortText<kLogLine>() << "MusicSource->Nem töltődött be:" << actualMusicCut->id).View());
    }
    // With zero frames the cut is sent within this beat, while cutDsp_ still holds the beat's
    // time; a delayed cut finds it cleared and starts as soon as possible.
    if (waitForEndOfFrame <= 0) {
        SendCut();
    } else {
        StartCoroutine(PlayMusicRoutine(Weak(), waitForEndOfFrame));
    }
    Logger::Log((ShortText<kLogLine>() << "Play music cut id: " << actualMusicCut->id).View());
}

void NativeMusicSource::SendCut() {
    const double dsp = cutDsp_;
    cutDsp_ = -1.0;
    if (!IsPlaying() || actualMusicCut == nullptr) return;
    engine::AudioSource* s = audioSource.Get();
    const float rate = s != nullptr ? s->pitch : 1.0f;
    if (dsp >= 0.0) {
        engine::ScopedAudioCommandTime at(dsp);
        SoundPoolBridgePlayer::Play(actualMusicCut->id, GetVolume(), 1, 0, rate, NativeAudioType::Music);
    } else {
        SoundPoolBridgePlayer::Play(actualMusicCut->id, GetVolume(), 1, 0, rate, NativeAudioType::Music);
    }
    onPlayMusicCutEvent().Invoke();
}

engine::Routine NativeMusicSource::PlayMusicRoutine(std::weak_ptr<NativeMusicSource> self, int frames) {
    co_await engine::WaitForFrames(frames);
    if (auto s = self.lock()) s->SendCut();
}

void NativeMusicSource::StartLoad(MusicCut* cut) {
    // The five extra frames keep the file load clear of the frame that starts the current cut:
    // with waitForEndOfFrame 2 it runs seven frames from now. The id is copied, since the ring may
    // be gone by then.
    if (cut != nullptr) StartCoroutine(LoadRoutine(Weak(), ShortText<kLogLine>() << cut->id, waitForEndOfFrame + 5));
}

engine::Routine NativeMusicSource::LoadRoutine(std::weak_ptr<NativeMusicSource> self, ShortText<kLogLine> id,
                                               int frames) {
    co_await engine::WaitForFrames(frames);
    auto s = self.lock();
    if (!s || !s->CutPath()) co_return;
    ShortText<kLogLine> line;
    line << "MusicSource Load(Music/" << s->folderName << "/" << id.View() << ")";
    Logger::Log(line.View());
    if (!IsLoaded(id.View(), s->musicCuts)) {
        // A load reads a file: its path may be built on the heap.
        SoundPoolBridgePlayer::Load(id.View(), std::string("Music/") + s->folderName + "/" + std::string(id.View()),
                                    NativeAudioType::Music);
    }
}

void NativeMusicSource::Pause() {
    pausedTime = Now();
    paused = true;
    if (CutPath()) {
        if (actualMusicCut != nullptr) SoundPoolBridgePlayer::Pause(actualMusicCut->id, NativeAudioType::Music);
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Pause();
    }
}

void NativeMusicSource::Resume() {
    NativeAudioSource::Resume();
    if (CutPath()) {
        if (actualMusicCut != nullptr) SoundPoolBridgePlayer::Resume(actualMusicCut->id, NativeAudioType::Music);
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Play();
    }
}

void NativeMusicSource::StopAudio() {
    startTime = 0.0f;
    paused = false;
    stopped = true;
    if (CutPath()) {
        StopMusicCut();
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Stop();
    }
}

// Starts two cuts ahead, because the callers have already tested the next one: from cut 1 of 4 it
// tries 3, 4, 1, 2 and round again. The limit of 301 steps ends the search when no cut in the ring
// has this beat, and the result is then null.
MusicCut* NativeMusicSource::Walk(int expected) const {
    if (actualMusicCut == nullptr || actualMusicCut->nextMusicCuts == nullptr) return nullptr;
    MusicCut* c = actualMusicCut->nextMusicCuts->nextMusicCuts;
    for (int n = 0; n < 301 && c != nullptr; ++n, c = c->nextMusicCuts) {
        if (c->beat == expected) return c;
    }
    return nullptr;
}

namespace {
ShortText<64> BeatText(int i, const MusicCut* cut) {
    ShortText<64> s;
    s << "MusicSource [gameBeat:" << i << ", musicBeat" << (cut != nullptr ? cut->beat : 0) << "]";
    return s;
}
}  // namespace

void NativeMusicSource::Beat(int i, float beatTime) {
    if (!CutPath() || actualMusicCut == nullptr) return;
    // A non-zero scheduledTime, which the manager sets for one device model, hands the beat to
    // PrevBeat, so that cuts start after a timed wait and not on this beat.
    if (std::abs(scheduledTime) > 0.00001f) {
        PrevBeat(i);
        Logger::Log((ShortText<64>() << "MusicSource [scheduledTime:" << scheduledTime << "]").View());
        Logger::Log("MusicSource P8");
        return;
    }
    const int P = beatPackValue;
    // The beat was noticed in this frame; its cut starts on the beat's own sample.
    if (IBeatClock* clock = clock_.Get()) cutDsp_ = engine::Audio::DspTime() - (clock->ClockTime() - beatTime);
    // With P = 8, beats 1, 9 and 17 ask for cuts 1, 2 and 3: beat 17 gives 16 / 8 + 1 = 3. Beats
    // in between change nothing.
    if (!stopped && !paused && Mod(i - 1, P) == 0) {
        const int expected = (i - 1) / P + 1;
        Logger::Log(BeatText(i, actualMusicCut).View());
        MusicCut* next = actualMusicCut->nextMusicCuts;
        // Past the end of the track the ring just moves on: with 30 cuts, beat 241 expects cut 31,
        // and the cut after 30 is cut 1.
        if ((next != nullptr && next->beat == expected) || cutNumber < expected) {
            StopMusicCut();
            actualMusicCut = next;
            Logger::Log("MusicSource [Next]");
        } else {
            MusicCut* found = Walk(expected);
            StopMusicCut();
            if (found != nullptr) {
                actualMusicCut = found;
            } else {
                Logger::Log("MusicSource [BUG]");
            }
            Logger::Log("MusicSource [Elcsúszott]");
            Logger::Log(BeatText(i, actualMusicCut).View());
        }
        Play();
        StartLoad(actualMusicCut->nextMusicCuts);
    } else if (i == 1) {
        // Reached at beat 1 by a source that is stopped or paused, such as a new one waiting for
        // its first beat; it starts the current cut without moving on.
        Play();
        StartLoad(actualMusicCut->nextMusicCuts);
    }
    // A delayed start has not taken this time in SendCut; left set, it would put a later cut at
    // this beat's time.
    cutDsp_ = -1.0;
}

// Acts one beat before a cut is due: with P = 8, beat 8 gives 8 / 8 + 1 = 2, the cut for beat 9.
// No cut changes yet; the routine stops and starts them once scheduledTime has passed.
void NativeMusicSource::PrevBeat(int i) {
    const int P = beatPackValue;
    if (!stopped && !paused && Mod(i, P) == 0) {
        const int expected = i / P + 1;
        Logger::Log(
            (ShortText<64>() << "MusicSource PrevBeat [gameBeat:" << i << ", musicBeat" << actualMusicCut->beat << "]")
                .View());
        MusicCut* next = actualMusicCut->nextMusicCuts;
        if ((next != nullptr && next->beat == expected) || cutNumber < expected) {
            StartCoroutine(StartNextBeatRoutine(Weak(), true, nullptr));
            return;
        }
        MusicCut* found = Walk(expected);
        if (found != nullptr) {
            // The routine moves on by one from the cut it is given, so it needs the one before the
            // match: to start cut 5 it gets cut 4. The loop ends because the ring is closed.
            MusicCut* before = found;
            while (before->nextMusicCuts != found) before = before->nextMusicCuts;
            StartCoroutine(StartNextBeatRoutine(Weak(), true, before));
        } else {
            StartCoroutine(StartNextBeatRoutine(Weak(), false, nullptr));
        }
        Logger::Log("MusicSource [Elcsúszott]");
        Logger::Log(BeatText(i, actualMusicCut).View());
    } else if (i == 0) {
        StartCoroutine(StartNextBeatRoutine(Weak(), false, nullptr));
    }
}

engine::Routine NativeMusicSource::StartNextBeatRoutine(std::weak_ptr<NativeMusicSource> self, bool nextCut,
                                                        MusicCut* cut) {
    float wait = 0.0f;
    // The strong pointer is dropped before the wait, so a pending start does not keep a reclaimed
    // source alive.
    if (auto s = self.lock()) wait = s->scheduledTime;
    co_await engine::WaitForSeconds(wait);
    auto s = self.lock();
    if (!s) co_return;
    s->StopMusicCut();
    if (nextCut) {
        MusicCut* from = cut != nullptr ? cut : s->actualMusicCut;
        if (from != nullptr) s->actualMusicCut = from->nextMusicCuts;
        Logger::Log("MusicSource [Next]");
    }
    // firstPlay lets through the first start of a source that is still marked stopped; after that
    // IsPlaying decides, as the state may have changed during the wait.
    if (s->IsPlaying() || s->firstPlay) {
        s->Play();
        s->firstPlay = false;
        if (s->actualMusicCut != nullptr) s->StartLoad(s->actualMusicCut->nextMusicCuts);
    }
}

}  // namespace tilehop
