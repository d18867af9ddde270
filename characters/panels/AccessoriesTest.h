#pragma once
// Developer scene: one character wearing four chosen accessory templates, its spring ranges
// (height) and spring-back times scaled, with a beat impulse every triggerInterval seconds of
// game time (the first on the first frame after set-up).
#include "characters/model/MovableAccessories.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class AccessoriesTest : public engine::Component {
    ENGINE_COMPONENT(AccessoriesTest)

  public:
    float triggerInterval = 3.0f;
    float scaleHeight = 2.0f;
    float scaleSpringBackTime = 2.0f;
    engine::TemplateRef characterPrefab;
    engine::Handle<engine::GameObject> ball;
    engine::Handle<MovableAccessories> accessories;
    engine::TemplateRef head;
    engine::TemplateRef face;
    engine::TemplateRef rightHand;
    engine::TemplateRef leftHand;
    float counter = 0.0f;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("triggerInterval", triggerInterval);
        v.Field("scaleHeight", scaleHeight);
        v.Field("scaleSpringBackTime", scaleSpringBackTime);
        v.Field("characterPrefab", characterPrefab);
        v.Field("head", head);
        v.Field("face", face);
        v.Field("rightHand", rightHand);
        v.Field("leftHand", leftHand);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine SetUp();
    bool ready = false;
};

}  // namespace tilehop
