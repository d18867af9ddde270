/*
 * Shows one track: UpdateStatus rebuilds the model under the holder from the music entry and
 * SetRotate drives the animator found in it, so the entry must be filled in before UpdateStatus
 * runs.
 */
#include "meta/music/Disk.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

void Disk::Reflect(engine::FieldVisitor& v) {
    v.Field("render", render);
    v.Field("music", music);
    v.Field("lockObject", lockObject);
    v.Field("angle", angle);
    v.Field("fasterForReturnToOriginal", fasterForReturnToOriginal);
    v.Field("rotate", rotate);
}

void Disk::UpdateStatus() {
    if (engine::GameObject* lock = lockObject.Get()) lock->SetActive(!music.IsUnlocked());
    if (engine::GameObject* old = prefabInstance.Get()) engine::Destroy(old);
    prefabInstance = {};
    animator = {};
    engine::Transform* holder = render.Get();
    if (holder == nullptr) return;
    if (const engine::GameObject* model = music.prefab.Get()) {
        engine::GameObject* made = gameObject()->world().Instantiate(*model, holder);
        prefabInstance = made;
        // The new animator has not been given the rotate flag, whatever rotate holds, so a
        // selected disk needs Select again afterwards; MusicSelectPanel does that through
        // ForceScrolling.
        if (made != nullptr) animator = made->GetComponentInChildren<engine::Animator>(true);
    } else if (!music.prefab.Empty()) {
        Logger::LogError("Disk: the model of the track \"" + music.name + "\" does not load");
    }
    original = holder->Rotation();
}

void Disk::SetRotate(bool value) {
    rotate = value;
    if (engine::Animator* a = animator.Get()) a->SetBool(kRotateFlag, value);
}

}  // namespace tilehop
