#pragma once
// The voice maker panel as the audio director sees it (on the object of the panel loaded as
// "Voicemaker Panel"): while it is open the menu track pauses.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace tilehop {

class IVoicemakerAudioEvents : public engine::Component {
  public:
    virtual engine::Event<>& VoicemakerOpenedEvent() = 0;
    virtual engine::Event<>& VoicemakerClosedEvent() = 0;
};

}  // namespace tilehop
