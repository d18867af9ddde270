#pragma once
// One music disk of the music selection's carousel: the track's model shown under `render`,
// a lock while the track is not unlocked, and the model's animator's "rotate" flag while the
// disk is the selected one.
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "gameplay/level/MusicPrefabEntry.h"

namespace tilehop {

class Disk : public engine::Component {
    ENGINE_COMPONENT(Disk)
  public:
    static constexpr const char* kRotateFlag = "rotate";

    engine::Handle<engine::GameObject> render;
    MusicPrefabEntry music;
    engine::Handle<engine::GameObject> lockObject;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> prefabInstance;
    float angle = 0.0f;
    float fasterForReturnToOriginal = 0.0f;
    bool rotate = false;
    engine::Quaternion original;

    // Shows the lock exactly when the track is not unlocked, replaces the shown model by a
    // new copy of the track's model under `render` (keeping its local placement), takes that
    // model's animator, and remembers `render`'s world rotation.
    void UpdateStatus();
    void Select() { SetRotate(true); }
    void Deselect() { SetRotate(false); }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void SetRotate(bool on);
};

}  // namespace tilehop
