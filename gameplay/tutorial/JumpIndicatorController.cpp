/*
 * Finds the scene's indicator controller and spawns its judged-tap texts. A spawn reads the two
 * localised texts on first use, works out a rotation towards the main camera, instantiates the
 * matching template under this controller and gives the copy to the world for delayed destruction.
 * The controller keeps no list of what it spawned.
 */
#include "gameplay/tutorial/JumpIndicatorController.h"

#include "core/gui/GuiText.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/tutorial/JumpIndicator.h"

namespace tilehop {

JumpIndicatorController* JumpIndicatorController::Instance() {
    if (JumpIndicatorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    JumpIndicatorController* found = engine::World::Current().FindObjectOfType<JumpIndicatorController>();
    // A failed search stores null, so the next call searches again; a successful one is reused.
    instance = found;
    return found;
}

void JumpIndicatorController::Reflect(engine::FieldVisitor& v) {
    v.Field("perfectJumpPrefab", perfectJumpPrefab);
    v.Field("missJumpPrefab", missJumpPrefab);
}

void JumpIndicatorController::Awake() { instance = this; }

void JumpIndicatorController::OnDestroy() {
    // Only the stored controller clears the handle, so destroying an older one leaves a newer
    // one's entry from Awake in place.
    if (instance.Get() == this) instance = nullptr;
}

engine::GameObject* JumpIndicatorController::SpawnJumpIndicator(const engine::Vector3& textPosition, bool perfect) {
    if (!textsRead) {
        textsRead = true;
        perfectText = GuiText::Localized("Tutorial.Indicator.Perfect");
        missText = GuiText::Localized("Tutorial.Indicator.Miss");
    }
    engine::Quaternion rotation = engine::Quaternion::Identity();
    if (engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 towards = camera->transform()->Position() - textPosition;
        // A camera exactly at the point gives no direction to look along; the identity rotation
        // then stays.
        if (towards.SqrMagnitude() > 0.0f) rotation = engine::Quaternion::LookRotation(towards, engine::Vector3::Up());
    }
    engine::GameObject* templ = (perfect ? perfectJumpPrefab : missJumpPrefab).Get();
    if (templ == nullptr) return nullptr;
    engine::World& world = gameObject()->world();
    engine::GameObject* spawned = world.Instantiate(*templ, transform());
    engine::Transform* t = spawned->transform();
    // A local position under this controller, so it matches a world point only while this
    // transform is unrotated and unscaled at the origin. A point of (3, 0, 20) becomes (3, 1, 20).
    t->SetLocalPosition(textPosition + engine::Vector3(0.0f, 1.0f, 0.0f));
    t->SetRotation(rotation);
    if (JumpIndicator* indicator = spawned->GetComponent<JumpIndicator>()) {
        if (engine::TextMesh* text = indicator->text.Get()) {
            text->text = perfect ? perfectText : missText;
            engine::Transform* textTransform = text->transform();
            // The half turn builds on the rotation the text has once the root is turned, so it
            // must follow SetRotation above.
            textTransform->SetRotation(textTransform->Rotation() *
                                       engine::Quaternion::AngleAxis(-180.0f, engine::Vector3::Up()));
        }
    }
    world.Destroy(spawned, kLifetime);
    return spawned;
}

}  // namespace tilehop
