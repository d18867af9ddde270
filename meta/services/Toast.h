#pragma once
// A short message near the bottom of the screen, over everything, that goes away by itself
// after its seconds of real time. One toast at a time: a new one replaces the shown one.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace tilehop {

class Toast : public engine::Component {
    ENGINE_COMPONENT(Toast)
  public:
    static constexpr double kDefaultSeconds = 2.0;

    // Null when there is no world.
    static Toast* Show(const std::string& text, double seconds = kDefaultSeconds);
    static Toast* Current() { return current.Get(); }

    const std::string& Message() const { return message_; }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    std::string message_;
    double left_ = 0.0;
    static inline engine::Handle<Toast> current;
};

}  // namespace tilehop
