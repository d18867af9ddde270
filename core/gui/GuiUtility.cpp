/*
 * Puts a parent's children into drawing order. The order is worked out with Compare on a copied
 * list and then written back through the sibling indices.
 */
#include "core/gui/GuiUtility.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tilehop::Varel::GuiManager {

int GuiUtility::Compare(const engine::Transform* lhs, const engine::Transform* rhs) {
    if (lhs == rhs) return 0;
    const bool la = lhs->gameObject()->ActiveInHierarchy();
    const bool ra = rhs->gameObject()->ActiveInHierarchy();
    // Being active outranks depth: an active child at z 5 goes before an inactive one at z 1.
    if (la != ra) return la ? -1 : 1;
    const float lz = lhs->LocalPosition().z;
    const float rz = rhs->LocalPosition().z;
    if (lz < rz) return -1;
    if (lz > rz) return 1;
    return 0;
}

void GuiUtility::SortDirectChildren(engine::Transform* trans) {
    if (!trans) return;
    std::vector<engine::Transform*> children;
    children.reserve(trans->ChildCount());
    for (size_t i = 0; i < trans->ChildCount(); ++i) children.push_back(trans->GetChild(i));
    std::stable_sort(children.begin(), children.end(),
                     [](const engine::Transform* a, const engine::Transform* b) { return Compare(a, b) < 0; });
    // Going upwards, each move leaves the children already placed at 0 to i-1 where they are.
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace tilehop::Varel::GuiManager
