#include "audio/sources/NativeAudioSource.h"

#include "core/save/SaveManager.h"
#include "core/util/PlatformChecker.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

NativeAudioSource::NativeAudioSource(engine::AudioSource* templ, engine::Component* runner_, engine::Transform* parent)
    : runner(runner_) {
    if (templ == nullptr) return;
    engine::GameObject* copy = templ->gameObject()->world().Instantiate(*templ->gameObject(), parent);
    if (copy == nullptr) return;
    copy->SetActive(true);
    audioSource = copy->GetComponent<engine::AudioSource>();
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

engine::RoutineHandle NativeAudioSource::StartCoroutine(engine::Routine routine) {
    if (engine::Component* r = runner.Get()) return r->StartCoroutine(std::move(routine));
    return {};
}

void NativeAudioSource::Release() { StopAudio(); }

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
    startTime = Now() - (pausedTime - startTime);
    paused = false;
}

void NativeAudioSource::Mute(bool mute) { SetVolume(mute ? 0.0f : GetGameMusicVolume()); }

void NativeAudioSource::StopAudio() {
    paused = false;
    stopped = true;
    startTime = 0.0f;
}

}  // namespace tilehop
