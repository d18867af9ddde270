#pragma once
// The menu controller as the audio director sees it: the director of the menu scene finds it
// in the loaded scenes and sets the menu's audio up each time the menu has started. Its
// presence also tells the scene sound emitters that they are in the menu.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace tilehop {

class IMenuAudioHost : public engine::Component {
  public:
    virtual engine::Event<>& MenuStartedEvent() = 0;
};

}  // namespace tilehop
