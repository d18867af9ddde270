#pragma once
// The music selection panel as the audio director sees it (on the object of the panel loaded
// as "MusicSelectPanel"): previews to start and stop, and its opening and closing, during
// which the menu track pauses.
#include "core/model/MusicType.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace tilehop {

class IMusicSelectAudioEvents : public engine::Component {
  public:
    virtual engine::Event<MusicType>& PlaySampleEvent() = 0;
    virtual engine::Event<MusicType>& StopSampleEvent() = 0;
    virtual engine::Event<>& MusicSelectOpenedEvent() = 0;
    virtual engine::Event<>& MusicSelectClosedEvent() = 0;
};

}  // namespace tilehop
