#pragma once
// Sends the analytics event "FirstLoad" on the first start of the game on a save: before its
// first frame, when the sign-in store holds nothing under "FirstLoad", it sends the event,
// stores "Frist" there and saves the sign-in section.
#include "engine/scene/Component.h"

namespace tilehop {

class SplashScreen : public engine::Component {
    ENGINE_COMPONENT(SplashScreen)
  public:
    static constexpr const char* kFirstLoadKey = "FirstLoad";
    static constexpr const char* kDoneMarker = "Frist";

  protected:
    void Start() override;
};

}  // namespace tilehop
