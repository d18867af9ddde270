#pragma once
// Animation events call named methods on the components of the animator's own object.
// A component that takes them implements this interface and answers true for the names it
// knows:
//   bool OnAnimationEvent(std::string_view method) override {
//       if (method == "RotateShootPS") { RotateShootPS(); return true; }
//       return false;
//   }
// An event may carry a string parameter ("parameter" in the state's event data); receivers
// that want it override OnAnimationEventWith, which by default ignores it.
// Every such component on the object is offered the event, in attachment order. An event
// that no component takes is logged as an error.
#include <string_view>

namespace engine {

class IAnimationEventReceiver {
  public:
    virtual ~IAnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view method) = 0;
    virtual bool OnAnimationEventWith(std::string_view method, std::string_view /*parameter*/) {
        return OnAnimationEvent(method);
    }
};

}  // namespace engine
