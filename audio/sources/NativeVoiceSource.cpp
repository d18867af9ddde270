/*
 * Sets up a voice start through the sound source's constructor, then marks it as a voice.
 */
#include "audio/sources/NativeVoiceSource.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

NativeVoiceSource::NativeVoiceSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent,
                                     VoiceType type_, engine::GameObject* reuse)
    : NativeSoundSource(templ, runner, parent, std::nullopt, reuse), voiceType(type_) {
    nativeAudioType = NativeAudioType::Voice;
    // Without an engine object there is nothing to name.
    if (engine::GameObject* go = Object()) go->AssignName(ToName(type_));
}

}  // namespace tilehop
