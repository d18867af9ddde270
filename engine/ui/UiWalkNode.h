#pragma once
// One step of the canvas walks (draw collection and raycasts): what they read of an active
// object. `Read` finds its rect transform and cached parts, lays the rect out against the
// parent's, and gives the object's matrix from the canvas (the parent's matrix times the
// local transform; the canvas root keeps the matrix it was given).
#include "engine/math/Matrix4x4.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

struct UiWalkNode {
    RectTransform* rt = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;  // only an enabled one
    bool mask = false;             // an enabled RectMask2D clips the subtree
    Matrix4x4 matrix;

    static UiWalkNode Read(Transform& t, const Matrix4x4& parentMatrix, bool isRoot, const RectTransform* parentRt);
};

}  // namespace engine
