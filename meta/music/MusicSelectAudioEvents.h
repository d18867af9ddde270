#pragma once
// What the audio director hears of the music selection: the events of the MusicSelectPanel on
// the same object (events that nothing raises when there is none).
#include "audio/events/IMusicSelectAudioEvents.h"

namespace tilehop {

class MusicSelectPanel;

class MusicSelectAudioEvents : public IMusicSelectAudioEvents {
    ENGINE_COMPONENT(MusicSelectAudioEvents)
  public:
    engine::Event<MusicType>& PlaySampleEvent() override;
    engine::Event<MusicType>& StopSampleEvent() override;
    engine::Event<>& MusicSelectOpenedEvent() override;
    engine::Event<>& MusicSelectClosedEvent() override;

  private:
    MusicSelectPanel* Panel();
    engine::Event<MusicType> noSample_;
    engine::Event<> noPanel_;
};

}  // namespace tilehop
