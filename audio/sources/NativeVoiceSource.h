#pragma once
// A recorded voice start, identified by its VoiceType; its identifier on the voice pool is the
// voice's name.
#include "audio/sources/NativeSoundSource.h"
#include "core/model/VoiceType.h"

namespace tilehop {

class NativeVoiceSource : public NativeSoundSource {
  public:
    NativeVoiceSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent, VoiceType type,
                      engine::GameObject* reuse = nullptr);

    std::string_view ClipId() const override { return ToName(voiceType); }

    VoiceType voiceType = VoiceType::BallKilled;
};

}  // namespace tilehop
