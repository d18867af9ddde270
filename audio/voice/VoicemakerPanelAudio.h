#pragma once
// What the audio director hears of the voice maker panel: its opening and closing, relayed from
// the panel controller on the same object (the menu track pauses while the panel is open).
#include "audio/events/IVoicemakerAudioEvents.h"
#include "engine/core/Handle.h"

namespace tilehop {

class VoicemakerPanelController;

class VoicemakerPanelAudio : public IVoicemakerAudioEvents {
    ENGINE_COMPONENT(VoicemakerPanelAudio)
  public:
    engine::Event<>& VoicemakerOpenedEvent() override;
    engine::Event<>& VoicemakerClosedEvent() override;

  private:
    VoicemakerPanelController* Panel();
    // Without a controller on the object the events are these, never raised.
    engine::Event<> unusedOpened_;
    engine::Event<> unusedClosed_;
};

}  // namespace tilehop
