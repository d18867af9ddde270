#pragma once
// A button that cycles through values (CycleThrough): the text showing the current value and the
// button of its own object. Each Initialize replaces the previous cycle and its listener.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/options/CycleThrough.h"

namespace tilehop {

class CycleThroughButton : public engine::Component {
    ENGINE_COMPONENT(CycleThroughButton)
  public:
    engine::Handle<engine::Text> dynamicText;
    engine::Handle<engine::Button> button;

    template <typename T>
    std::shared_ptr<CycleThrough<T>> Initialize(std::vector<T> list, std::vector<std::string> listString,
                                                size_t selectedIndex, typename CycleThrough<T>::Callback onCycle) {
        if (!button) button = gameObject()->GetComponent<engine::Button>();
        auto cycle = CycleThrough<T>::Make(dynamicText, button, std::move(list), std::move(listString), selectedIndex,
                                           std::move(onCycle));
        cycle_ = cycle;
        return cycle;
    }

    void Reflect(engine::FieldVisitor& v) override { v.Field("dynamicText", dynamicText); }

  protected:
    void Awake() override { button = gameObject()->GetComponent<engine::Button>(); }

  private:
    std::shared_ptr<void> cycle_;
};

}  // namespace tilehop
