/*
 * Wraps a live copy of the template audio source and keeps its play state as a start time and
 * flags; Play, Pause, Resume and StopAudio here change only that state, not the engine source. A
 * fade runs in three stages: Fade picks a target beat, FadeStarter waits for it and FadeSteps
 * changes the volume. Both routines run on the runner component, hold the source weakly and
 * consult the shared nextFadeIn and nextFadeOut, so that another source's fade in the same
 * direction takes over.
 */
#include "audio/sources/NativeAudioSource.h"

#include <cmath>
#include <sstream>

#include <algorithm>
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/PlatformChecker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// What Instantiate would copy from the template's audio source and root transform.
void SetUpLike(const engine::AudioSource& templ, engine::GameObject& go, engine::Transform* parent) {
    engine::AudioSource* s = go.GetComponent<engine::AudioSource>();
    if (s == nullptr) return;
    s->clip = templ.clip;
    s->volume = templ.volume;
    s->pitch = templ.pitch;
    s->loop = templ.loop;
    s->playOnAwake = templ.playOnAwake;
    s->mute = templ.mute;
    s->panStereo = templ.panStereo;
    s->spatialBlend = templ.spatialBlend;
    s->reverbZoneMix = templ.reverbZoneMix;
    s->dopplerLevel = templ.dopplerLevel;
    s->minDistance = templ.minDistance;
    s->maxDistance = templ.maxDistance;
    s->rolloffMode = templ.rolloffMode;
    s->customRolloffCurve = templ.customRolloffCurve;
    engine::Transform* t = go.transform();
    const engine::Transform* from = templ.gameObject()->transform();
    t->SetParent(parent, false);
    // Local values are written after the reparenting, so they end up relative to the new parent.
    t->SetLocalPosition(from->LocalPosition());
    t->SetLocalRotation(from->LocalRotation());
    t->SetLocalScale(from->LocalScale());
}

}  // namespace

// Takes over the reuse object, such as one given back by Park, or else instantiates the template.
// With no template the source handle stays empty, and the methods below then do nothing or report
// zero.
NativeAudioSource::NativeAudioSource(engine::AudioSource* templ, engine::Component* runner_, engine::Transform* parent,
                                     engine::GameObject* reuse)
    : runner(runner_) {
    if (templ == nullptr) return;
    engine::GameObject* copy = reuse;
    if (copy != nullptr) {
        SetUpLike(*templ, *copy, parent);
    } else {
        copy = templ->gameObject()->world().Instantiate(*templ->gameObject(), parent);
    }
    if (copy == nullptr) return;
    // Needed in both cases: the database's template is inactive, and Park switches its object off.
    copy->SetActive(true);
    audioSource = copy->GetComponent<engine::AudioSource>();
    // Taken from the template before the game volume is applied, as SetVolume scales by it. A
    // template at 0.4 with music at 0.5 and master at 1 starts at 0.2.
    defaultVolume = templ->volume;
    if (engine::AudioSource* s = audioSource.Get()) s->volume = GetGameMusicVolume() * defaultVolume;
}

NativeAudioSource::~NativeAudioSource() = default;

float NativeAudioSource::GetGameMusicVolume() {
    if (directMute) return 0.0f;
    SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->MusicVolume() * save->MasterVolume() : 1.0f;
}

float NativeAudioSource::GetGameSoundVolume() {
    SaveManager* save = SaveManager::Instance();
    return save != nullptr ? save->SoundVolume() * save->MasterVolume() : 1.0f;
}

bool NativeAudioSource::IsAndroidPlatform() {
    return PlatformChecker::ValidPlatform(PlatformTypes::ANDROID) ||
           PlatformChecker::ValidPlatform(PlatformTypes::ANDROID_TV);
}

float NativeAudioSource::Now() { return engine::Time::RealtimeSinceStartup(); }

bool NativeAudioSource::IsLoop() const {
    engine::AudioSource* s = audioSource.Get();
    return s != nullptr && s->loop;
}

engine::GameObject* NativeAudioSource::Object() const {
    engine::AudioSource* s = audioSource.Get();
    return s != nullptr ? s->gameObject() : nullptr;
}

void NativeAudioSource::DestroyObject() {
    if (engine::GameObject* go = Object()) go->world().Destroy(go);
}

// Detaches the object for reuse. Clearing the handle matters: this wrapper could otherwise still
// change the object after another one has taken it.
engine::GameObject* NativeAudioSource::Park(engine::Transform* home) {
    engine::GameObject* go = Object();
    if (go == nullptr) return nullptr;
    go->SetActive(false);
    go->transform()->SetParent(home, false);
    audioSource = nullptr;
    return go;
}

// Without a live runner the routine is dropped and an empty handle returned, so a fade does not
// run.
engine::RoutineHandle NativeAudioSource::StartCoroutine(engine::Routine routine) {
    if (engine::Component* r = runner.Get()) return r->StartCoroutine(std::move(routine));
    return {};
}

void NativeAudioSource::Release() { StopAudio(); }

// A loop counts as playing by its flags alone. A one-shot counts until its clip length has passed
// since startTime: started at 10 s with a 3 s clip, until 13 s. PlayScheduled puts startTime in
// the future, so a waiting sound counts too. Otherwise the engine source decides.
bool NativeAudioSource::IsPlaying() const {
    engine::AudioSource* s = audioSource.Get();
    if (s == nullptr) return false;
    if (s->loop && !paused && !stopped) return true;
    if (s->clip && Now() < startTime + GetDuration() && !s->loop) return true;
    return s->IsPlaying();
}

float NativeAudioSource::GetVolume() const {
    engine::AudioSource* s = audioSource.Get();
    return s != nullptr ? s->volume : 0.0f;
}

float NativeAudioSource::GetDuration() const {
    engine::AudioSource* s = audioSource.Get();
    return s != nullptr && s->clip ? s->clip->Length() : 0.0f;
}

float NativeAudioSource::GetPosition() const {
    engine::AudioSource* s = audioSource.Get();
    return s != nullptr ? s->Time() : 0.0f;
}

void NativeAudioSource::SetPosition(float time) {
    if (engine::AudioSource* s = audioSource.Get()) s->SetTime(time);
}

// The argument is a factor on the template's volume, whereas GetVolume returns the product: with a
// default of 0.5, SetVolume(0.8) makes GetVolume return 0.4.
void NativeAudioSource::SetVolume(float volume) {
    if (engine::AudioSource* s = audioSource.Get()) {
        s->volume = defaultVolume * volume;
        s->ApplySettings();
    }
}

void NativeAudioSource::SetPitch(float pitch) {
    if (engine::AudioSource* s = audioSource.Get()) {
        s->pitch = pitch;
        s->ApplySettings();
    }
}

void NativeAudioSource::PlayScheduled(float time) {
    startTime = Now() + time;
    paused = false;
}

void NativeAudioSource::Play() {
    // A paused source continues from where it was; the clock restarts only when it was not paused.
    if (IsPaused()) {
        Resume();
        return;
    }
    startTime = Now();
    paused = false;
    stopped = false;
}

void NativeAudioSource::Pause() {
    pausedTime = Now();
    paused = true;
}

void NativeAudioSource::Resume() {
    // Shifts the start by the length of the pause, so the elapsed time is kept: started at 10,
    // paused at 14 and resumed at 20 gives 16, still 4 s in.
    startTime = Now() - (pausedTime - startTime);
    paused = false;
}

void NativeAudioSource::Mute(bool mute) { SetVolume(mute ? 0.0f : GetGameMusicVolume()); }

void NativeAudioSource::StopAudio() {
    paused = false;
    stopped = true;
    startTime = 0.0f;
}

// Weak, so that a pending fade keeps no source alive.
std::weak_ptr<NativeAudioSource> NativeAudioSource::nextFadeIn;
std::weak_ptr<NativeAudioSource> NativeAudioSource::nextFadeOut;

engine::Event<>& NativeAudioSource::onEndFadeIn() {
    static engine::Event<> e;
    return e;
}

void NativeAudioSource::Fade(bool fadeIn, float fadeTime, int exchangeRate, NativeAudioType audioType,
                             IBeatClock* clock) {
    if (clock == nullptr) return;
    const float L = clock->BeatLength();
    const int b = static_cast<int>(std::nearbyint(GetPosition() / L));  // halves to even
    const int c = exchangeRate + b;
    // The target is exchangeRate beats past the current one, or beat exchangeRate itself if the
    // clip ends by then. With L 0.5, position 4.1 and rate 16, b is 8 and c is 24, which is 12 s:
    // a 30 s clip waits for beat 24, a 10 s clip for beat 16.
    const int nextRate = GetDuration() <= L * static_cast<float>(c) ? exchangeRate : c;
    (fadeIn ? nextFadeIn : nextFadeOut) = weak_from_this();
    // weak_from_this needs the object to be owned by a shared_ptr; otherwise the routine finds
    // nothing to lock and ends. The start volume is read now, before the wait.
    StartCoroutine(FadeStarter(weak_from_this(), nextRate, L, fadeIn, fadeTime, GetVolume(), audioType));
}

// Checks the position every quarter beat and hands over to FadeSteps once the target beat is
// reached. It ends early when the source is gone or another source has claimed this direction.
engine::Routine NativeAudioSource::FadeStarter(std::weak_ptr<NativeAudioSource> self, int nextRate, float L,
                                               bool fadeIn, float fadeTime, float startVolume,
                                               NativeAudioType audioType) {
    co_await engine::NextFrame();
    while (true) {
        auto s = self.lock();
        if (!s || (fadeIn ? nextFadeIn : nextFadeOut).lock() != s) co_return;
        if (nextRate <= static_cast<int>(std::nearbyint(s->GetPosition() / L))) {
            const float gameVolume = audioType == NativeAudioType::Sound ? GetGameSoundVolume() : GetGameMusicVolume();
            s->StartCoroutine(FadeSteps(self, fadeIn, startVolume, gameVolume, Now(), Now() + fadeTime));
            co_return;
        }
        // Dropped before suspending, since a strong pointer held across the wait would keep the
        // source alive.
        s.reset();
        co_await engine::WaitForSeconds(L * 0.25f);
    }
}

engine::Routine NativeAudioSource::FadeSteps(std::weak_ptr<NativeAudioSource> self, bool fadeIn, float startVolume,
                                             float gameVolume, float start, float end) {
    co_await engine::NextFrame();
    float step = 0.0f;
    while (true) {
        auto s = self.lock();
        if (!s) co_return;
        // Progress from 0 to 1; a fade with no duration is complete at once.
        const float t = end > start ? std::clamp((Now() - start) / (end - start), 0.0f, 1.0f) : 1.0f;
        // Skips frames until progress has grown by 0.33 since the last change, so a 2 s fade moves
        // about every 0.66 s. Full progress is never skipped, so the final value is reached.
        if (t < 1.0f && t < step) {
            s.reset();
            co_await engine::NextFrame();
            continue;
        }
        std::ostringstream line;
        line << "Music fade step:" << step;
        Logger::Log(line.str());
        step = t + 0.33f;
        const float v = s->GetVolume();
        // Checked again at each step, since another source may claim the direction while this fade
        // is under way.
        const bool current = (fadeIn ? nextFadeIn : nextFadeOut).lock() == s;
        if (fadeIn && v < gameVolume) {
            if (!current) co_return;
            s->SetVolume(startVolume + (gameVolume - startVolume) * t);
        } else if (fadeIn) {
            if (!current) {
                s->Mute(true);
                co_return;
            }
            s->Mute(false);
            s->SetVolume(s->GetVolume());
            onEndFadeIn().Invoke();
            co_return;
        } else if (v > 0.0f) {
            if (!current) co_return;
            // A start of 0.8 at progress 0.75 gives a factor of 0.2. At full progress the factor
            // is 0, and the next pass takes the branch below.
            s->SetVolume(startVolume * (1.0f - t));
        } else {
            s->Mute(true);
            // The same event fires for a finished fade-out, so listeners hear of both directions.
            onEndFadeIn().Invoke();
            co_return;
        }
        s.reset();
        co_await engine::NextFrame();
    }
}

}  // namespace tilehop
