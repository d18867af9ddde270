#pragma once
// What the menu asks of the character display pool: pre-instantiate the display models of
// the characters and accessories. Implemented by the characters' preloader and found in the
// menu scene; without one the menu shows its previews from the ball templates.
#include "engine/scene/Component.h"

namespace tilehop {

class ICharacterPreloader : public engine::Component {
  public:
    virtual void LoadCharacters() = 0;
    virtual void LoadHats() = 0;
    virtual void LoadHands() = 0;
};

}  // namespace tilehop
