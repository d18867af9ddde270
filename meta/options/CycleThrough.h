#pragma once
// A button that steps through a list of values: each click selects the value after the current
// one (wrapping from the last to the first), shows its display string on dynamicText and calls
// onCycle with it. Construction takes the button over: every code listener it had is removed
// (the template's calls stay).
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Helper.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

template <typename T>
class CycleThrough : public std::enable_shared_from_this<CycleThrough<T>> {
  public:
    using Callback = std::function<void(const T&)>;

    Callback onCycle = [](const T&) {};
    engine::Handle<engine::Text> dynamicText;
    std::vector<T> list;
    std::vector<std::string> listString;
    engine::Handle<engine::Button> button;
    T selected{};

    // list must not be empty; a selectedIndex outside it selects the first value.
    static std::shared_ptr<CycleThrough> Make(engine::Handle<engine::Text> text, engine::Handle<engine::Button> button,
                                              std::vector<T> list, std::vector<std::string> listString,
                                              size_t selectedIndex, Callback onCycle) {
        auto made = std::shared_ptr<CycleThrough>(new CycleThrough());
        made->Setup(std::move(text), std::move(button), std::move(list), std::move(listString), selectedIndex,
                    std::move(onCycle));
        return made;
    }

    void Cycle() {
        selected = Helper::NextOf(list, selected);
        const size_t index = static_cast<size_t>(std::find(list.begin(), list.end(), selected) - list.begin());
        if (engine::Text* text = dynamicText.Get(); text != nullptr && index < listString.size())
            text->SetText(listString[index]);
        onCycle(selected);
    }

  private:
    CycleThrough() = default;

    void Setup(engine::Handle<engine::Text> text, engine::Handle<engine::Button> target, std::vector<T> values,
               std::vector<std::string> strings, size_t selectedIndex, Callback callback) {
        dynamicText = std::move(text);
        button = std::move(target);
        list = std::move(values);
        listString = std::move(strings);
        assert(!list.empty() && "a cycle needs values");
        selected = list[selectedIndex < list.size() ? selectedIndex : 0];
        if (callback) onCycle = std::move(callback);
        if (engine::Button* b = button.Get()) {
            b->onClick.Clear();
            const std::weak_ptr<CycleThrough> self = this->weak_from_this();
            b->onClick.Add([self] {
                if (auto cycle = self.lock()) cycle->Cycle();
            });
        }
    }
};

}  // namespace tilehop
