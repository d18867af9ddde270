#pragma once
// An exclusive toggle built from a plain button: a click selects it (its group deselects all
// others first) and recolours the button's image with `selected`; deselecting gives it the
// `normal` colour.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace tilehop {

class MyToggleGroup;

class MyToggle : public engine::Component {
    ENGINE_COMPONENT(MyToggle)
  public:
    engine::Handle<engine::Button> btn;
    bool isOn = false;
    engine::Color selected = engine::Color::White();
    engine::Color normal = engine::Color::White();
    engine::Handle<MyToggleGroup> group;

    virtual void Select();
    virtual void Deselect();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void Recolor(const engine::Color& c);
};

}  // namespace tilehop
