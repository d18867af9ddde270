#pragma once
// The component of a theme's background template (sky, distant scenery, light and flare
// anchor). Its ground template is the plate the environment manager lays as a grid of equal
// pieces under the track; Initialize makes this background's own copy of it (myGround) and
// measures one piece. Every frame the background travels with the ball.
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class Background : public engine::Component {
    ENGINE_COMPONENT(Background)

  public:
    // Anchor of the camera's lens flare (may be absent).
    engine::Handle<engine::GameObject> flarePosObject;
    // The ground plate template.
    engine::TemplateRef ground;
    // The background's height follows the camera, else it keeps its own.
    bool followCameraHeight = true;
    // Size of one ground piece: (x, 0, z) of the plate's world bounds after Initialize.
    engine::Vector3 groundSize{1.0f, 1.0f, 1.0f};

    // Stores the flag; destroys the copy of an earlier call; with a ground template, makes a
    // copy of it at the origin (no parent, identity rotation) and measures the piece size from
    // the world bounds of the first mesh renderer on it or its children.
    void Initialize(bool isEditor);
    // This background's copy of the ground template (null before Initialize).
    engine::GameObject* Ground() const { return myGround.Get(); }
    bool IsEditor() const { return isEditor; }

    void Reflect(engine::FieldVisitor& v) override;
    // The height used by the last placement.
    float Height() const { return height; }

  protected:
    // With a flare anchor: waits, frame by frame, for a main camera, then hands the anchor to
    // that camera's Bloom (when it has one) as its flare node.
    void Start() override;
    // After the frame's other work: moves to the ball's x and z, at the camera's height when
    // followCameraHeight is set, else at its own; without a main camera or a ball of the
    // game controller it stays where it is.
    void LateUpdate() override;

  private:
    engine::Routine AnchorFlare();
    engine::Handle<engine::GameObject> myGround;
    float height = 0.0f;
    bool isEditor = false;
};

}  // namespace tilehop
