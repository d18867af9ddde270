/*
 * Builds a track's model under `render` and switches that model's animation flag. UpdateStatus has
 * to run before Select or Deselect, since it finds the animator they write to; without one they do
 * nothing.
 */
#include "meta/daily/Disk.h"

#include "core/util/Logger.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

void Disk::Reflect(engine::FieldVisitor& v) {
    engine::Component::Reflect(v);
    v.Field("render", render);
    v.Field("music", music);
    v.Field("lockObject", lockObject);
    v.Field("angle", angle);
    v.Field("fasterForReturnToOriginal", fasterForReturnToOriginal);
    v.Field("rotate", rotate);
}

void Disk::UpdateStatus() {
    if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(!music.IsUnlocked());
    if (engine::GameObject* shown = prefabInstance.Get()) engine::Destroy(shown);
    // Both handles are emptied before the early return, so a disk that ends up without a model
    // does not keep pointing at the old copy.
    prefabInstance = {};
    animator = {};
    engine::GameObject* holder = render.Get();
    if (holder == nullptr) return;
    // A prefab that is set but does not load is logged; an empty one just shows no model.
    if (const engine::GameObject* model = music.prefab.Get()) {
        engine::GameObject* copy = engine::Instantiate(*model, holder->transform());
        prefabInstance = copy;
        animator = copy->GetComponentInChildren<engine::Animator>(true);
    } else if (!music.prefab.Empty()) {
        Logger::LogError("Disk: the model of the track \"" + music.name + "\" does not load");
    }
    original = holder->transform()->Rotation();
}

void Disk::SetRotate(bool on) {
    if (engine::Animator* a = animator.Get()) a->SetBool(kRotateFlag, on);
}

}  // namespace tilehop
