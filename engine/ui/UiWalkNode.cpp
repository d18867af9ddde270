/*
 * Gathers what a canvas walk needs from one transform; parents must be read before their children,
 * whose layout and matrix build on theirs.
 */
#include "engine/ui/UiWalkNode.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiWalkNode UiWalkNode::Read(Transform& t, const Matrix4x4& parentMatrix, bool isRoot, const RectTransform* parentRt) {
    UiWalkNode n;
    n.rt = RectTransform::Find(t.gameObject());
    // Without a rect transform the parts keep their defaults, but the matrix is still computed for
    // the children.
    if (n.rt) {
        const RectTransform::Parts parts = n.rt->GetParts();
        n.graphic = parts.graphic;
        n.mask = parts.mask && parts.mask->Enabled();
        if (parts.group && parts.group->Enabled()) n.group = parts.group;
        n.rt->RefreshWithParent(parentRt);
    }
    n.matrix =
        isRoot ? parentMatrix : parentMatrix * Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return n;
}

}  // namespace engine
