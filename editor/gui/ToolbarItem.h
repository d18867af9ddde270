#pragma once
// One tab of a ToolbarController: its button selects it; selected, its `root` is shown, it is
// the controller's active content and (with needColoring) its image turns blue; deselected,
// the root is hidden and the image white. With needAnimatedState the states onStateName /
// offStateName of its animator are played.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tilehop {

class ToolbarController;

class ToolbarItem : public engine::Component {
    ENGINE_COMPONENT(ToolbarItem)
  public:
    engine::Handle<engine::Button> btn;
    engine::Handle<engine::GameObject> root;
    engine::Handle<ToolbarController> controller;
    engine::Handle<engine::Image> img;
    bool needColoring = true;
    bool needAnimatedState = false;
    std::string onStateName;
    std::string offStateName;
    engine::Handle<engine::Animator> anim;

    void OnClick();
    void Select() { OnClick(); }
    void Deselect();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
