#pragma once
// A colour choice button (no colour choice uses it yet): the locked image shows exactly while
// the colour is locked.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tilehop {

class ColorButton : public engine::Component {
    ENGINE_COMPONENT(ColorButton)

  public:
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Image> lockedImage, unlockedImage;

    bool IsUnlocked() const { return isUnlocked; }
    void SetIsUnlocked(bool value) {
        isUnlocked = value;
        if (engine::Image* image = lockedImage.Get()) image->gameObject()->SetActive(!value);
    }

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("button", button);
        v.Field("lockedImage", lockedImage);
        v.Field("unlockedImage", unlockedImage);
    }

  private:
    bool isUnlocked = false;
};

}  // namespace tilehop
