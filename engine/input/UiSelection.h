#pragma once
// The user-interface element that currently holds the selection (focus), if any. The UI
// toolkit sets it when an element is selected and clears it when the selection ends; a
// destroyed element reads as no selection.
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"

namespace engine {

class UiSelection {
  public:
    static GameObject* Selected() { return selected_.Get(); }
    static bool HasSelection() { return selected_.Get() != nullptr; }
    static void SetSelected(GameObject* element) { selected_ = element; }
    static void Clear() { selected_.Reset(); }

  private:
    static inline Handle<GameObject> selected_;
};

}  // namespace engine
