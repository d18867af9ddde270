/*
 * Plays one effect either as a pool stream or through the engine audio source, with IsNative
 * choosing the path on each call. The overrides run or repeat the base class's bookkeeping and
 * then pass the same change on to the path in use. Play records the pool stream it started, which
 * IsPlaying then asks about. nativeSound has to be set before Play, since it decides the path. The
 * static functions hand pool set-up, loading and unloading to the player.
 */
#include "audio/sources/NativeSoundSource.h"

#include "audio/native/SoundPoolBridge.h"
#include "audio/native/SoundPoolBridgePlayer.h"
#include "engine/scene/GameObject.h"
#include "platform/soundpool/SoundPool.h"

namespace tilehop {

NativeSoundSource::NativeSoundSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent,
                                     std::optional<SoundType> type_, engine::GameObject* reuse)
    : NativeAudioSource(templ, runner, parent, reuse) {
    if (type_) type = *type_;
    const std::string_view name = type_ ? ToName(*type_) : std::string_view();
    // A reused object of the same type already has this name, so it is left alone; without a type
    // the name is empty.
    if (engine::GameObject* go = Object(); go != nullptr && go->Name() != name) go->AssignName(name);
}

std::string_view NativeSoundSource::ClipId() const { return ToName(type); }

void NativeSoundSource::Release() {
    StopAudio();
    if (IsNative()) SoundPoolBridgePlayer::Unload(ClipId(), nativeAudioType);
}

bool NativeSoundSource::IsPlaying() const {
    // A one-shot on the pool is judged by its own stream; a loop, or a source on the engine path,
    // is judged by the base class. No stream yet, or no pool, reads as not playing.
    if (IsNative() && audioSource.Get() != nullptr && !IsLoop()) {
        platform::SoundPool* pool = SoundPoolBridge::Pool(nativeAudioType);
        return !paused && !stopped && streamId_ > 0 && pool != nullptr && pool->IsStreamActive(streamId_);
    }
    return NativeAudioSource::IsPlaying();
}

void NativeSoundSource::SetVolume(float volume) {
    NativeAudioSource::SetVolume(volume);
    if (IsNative()) SoundPoolBridgePlayer::SetVolume(ClipId(), GetVolume(), nativeAudioType);
}

void NativeSoundSource::Play() {
    NativeAudioSource::Play();
    if (IsNative()) {
        engine::AudioSource* s = audioSource.Get();
        const float rate = s != nullptr ? s->pitch : 1.0f;
        // A loop count of -1 repeats until stopped, and 0 plays once.
        SoundPoolBridgePlayer::Play(ClipId(), GetVolume(), 1, IsLoop() ? -1 : 0, rate, nativeAudioType);
        // The stream is looked up by clip name, so its id is read at once, before another start of
        // this clip can replace it.
        streamId_ = SoundPoolBridgePlayer::GetStreamIdByClipName(ClipId(), nativeAudioType);
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Play();
    }
}

void NativeSoundSource::Pause() {
    pausedTime = Now();
    paused = true;
    if (IsNative()) {
        SoundPoolBridgePlayer::Pause(ClipId(), nativeAudioType);
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Pause();
    }
}

void NativeSoundSource::Resume() {
    NativeAudioSource::Resume();
    if (IsNative()) {
        SoundPoolBridgePlayer::Resume(ClipId(), nativeAudioType);
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Play();
    }
}

void NativeSoundSource::StopAudio() {
    startTime = 0.0f;
    paused = false;
    stopped = true;
    if (IsNative()) {
        Mute(true);
        SoundPoolBridgePlayer::Stop(ClipId(), nativeAudioType);
    } else if (engine::AudioSource* s = audioSource.Get()) {
        s->Stop();
    }
}

void NativeSoundSource::Initialize(int soundNumber, NativeAudioType audioType) {
    SoundPoolBridgePlayer::Initialize(soundNumber, audioType);
}

void NativeSoundSource::Load(const std::string& id, const std::string& directory, NativeAudioType audioType) {
    SoundPoolBridgePlayer::Load(id, directory, audioType);
}

void NativeSoundSource::Load(const std::string& id, const std::string& path, const std::string& file,
                             NativeAudioType audioType) {
    SoundPoolBridgePlayer::Load(id, path, file, audioType);
}

bool NativeSoundSource::IsLoaded(const std::string& id, NativeAudioType audioType) {
    return SoundPoolBridgePlayer::GetSoundIdByClipName(id, audioType) > 0;
}

void NativeSoundSource::Unload(const std::string& id, NativeAudioType audioType) {
    SoundPoolBridgePlayer::Unload(id, audioType);
}

void NativeSoundSource::UnloadAll(NativeAudioType audioType) { SoundPoolBridgePlayer::UnLoadAll(audioType); }

}  // namespace tilehop
