/*
 * Builds the menu copy once on waking, and leaves blobCopy empty when no template is set.
 */
#include "characters/model/BlobToMenu.h"

#include "characters/model/IPlayingBall.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

void BlobToMenu::Awake() {
    engine::GameObject* original = blob.Get();
    if (original == nullptr) return;
    engine::GameObject* copy =
        engine::Instantiate(*original, engine::Vector3::Zero(), engine::Quaternion::Identity(), transform());
    SwitchOffPlay(*copy);
    // Sets the local pose explicitly, so the copy sits at this object's origin with no rotation of
    // its own.
    copy->transform()->SetLocalPosition(engine::Vector3::Zero());
    copy->transform()->SetLocalRotation(engine::Quaternion::Identity());
    blobCopy = copy;
}

}  // namespace tilehop
