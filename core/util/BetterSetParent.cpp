/*
 * Moves a transform under a new parent and resets its local placement; without a child it logs an
 * error and changes nothing.
 */
#include "core/util/BetterSetParent.h"

#include "core/util/Logger.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void BetterSetParent::SetParentAndZero(engine::Transform* child, engine::Transform* parent) {
    if (!child) {
        Logger::LogError("SetParentAndZero: no object to place");
        return;
    }
    // Parent first, so the resets below are relative to the new parent.
    child->SetParent(parent, false);
    child->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
    child->SetLocalRotation(engine::Quaternion::Identity());
    child->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
}

}  // namespace tilehop
