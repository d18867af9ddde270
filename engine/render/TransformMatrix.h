#pragma once
// The local-to-world matrix of a transform: the parents' TRS matrices applied in turn.
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Transform.h"

namespace engine {

inline Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    Matrix4x4 m = Matrix4x4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    for (const Transform* p = t.Parent(); p; p = p->Parent()) {
        m = Matrix4x4::TRS(p->LocalPosition(), p->LocalRotation(), p->LocalScale()) * m;
    }
    return m;
}

}  // namespace engine
