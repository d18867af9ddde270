#pragma once
// One disk of the music selection: the track it shows (a copy of the registry's entry), the
// holder of the track's model, and the lock shown while the track is locked. The model's
// animator turns the disk ("rotate") while it is centred.
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/MusicPrefabEntry.h"

namespace tilehop {

class Disk : public engine::Component {
    ENGINE_COMPONENT(Disk)
  public:
    static constexpr const char* kRotateFlag = "rotate";

    engine::Handle<engine::Transform> render;
    MusicPrefabEntry music;
    engine::Handle<engine::GameObject> lockObject;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> prefabInstance;
    float angle = 0.0f;
    bool fasterForReturnToOriginal = false;
    bool rotate = false;
    engine::Quaternion original;

    // The lock shown exactly while the track is locked; the track's model made again under the
    // render holder (the earlier one destroyed).
    void UpdateStatus();
    void Select() { SetRotate(true); }
    void Deselect() { SetRotate(false); }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void SetRotate(bool value);
};

}  // namespace tilehop
