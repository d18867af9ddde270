#pragma once
// Settings for a whole subtree: `alpha` multiplies the drawn alpha of every graphic below;
// `interactable` false makes every Selectable below non-interactable; `blocksRaycasts`
// false lets pointer events pass through the subtree. `ignoreParentGroups` stops the
// groups above from applying.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups above (and on) an object allow interaction / raycasts.
    static bool AllowsInteraction(const GameObject* object);
    static bool AllowsRaycasts(const GameObject* object);

    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
