#include "audio/sources/NativeVoiceSource.h"

#include "engine/scene/GameObject.h"

namespace tilehop {

NativeVoiceSource::NativeVoiceSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent,
                                     VoiceType type_)
    : NativeSoundSource(templ, runner, parent, std::nullopt), voiceType(type_) {
    nativeAudioType = NativeAudioType::Voice;
    if (engine::GameObject* go = Object()) go->SetName(std::string(ToName(type_)));
}

}  // namespace tilehop
