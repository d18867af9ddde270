#pragma once
// The toggles of which one at most is selected.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class MyToggle;

class MyToggleGroup : public engine::Component {
    ENGINE_COMPONENT(MyToggleGroup)
  public:
    std::vector<engine::Handle<MyToggle>> toggles;
    engine::Handle<MyToggle> selected;

    void Add(MyToggle* t);
    void Clear();
    virtual void DeselectAll();
    MyToggle* GetSelected() const { return selected.Get(); }
    // The index of the selected toggle, -1 when none is.
    int SelectionIndex() const;
};

}  // namespace tilehop
