/*
 * Answers whether an object accepts interaction or raycasts by walking its parent chain, where
 * each enabled group that counts can veto. Both queries share the walk and differ only in the flag
 * they test.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
template <class F>
bool AllGroups(const GameObject* object, F&& allows) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->Parent()) {
        const RectTransform* rt = RectTransform::Find(t->gameObject());
        // An object without a RectTransform needs the component search instead.
        CanvasGroup* g = rt ? rt->GetParts().group : t->gameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped entirely, so its ignoreParentGroups does not stop the walk
        // either.
        if (!g || !g->Enabled()) continue;
        if (!allows(*g)) return false;
        // Tested after the veto, so the group that ends the walk still counts itself.
        if (g->ignoreParentGroups) break;
    }
    return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* object) {
    return AllGroups(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("interactable", interactable);
    v.Field("blocksRaycasts", blocksRaycasts);
    v.Field("ignoreParentGroups", ignoreParentGroups);
}

}  // namespace engine
