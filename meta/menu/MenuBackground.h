#pragma once
// The menu's backdrop: its animator plays "base", "fadein" or "fadeout", and the objects of
// toggleList show with it. The world map hides it while the map is up and brings it back
// afterwards.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class MenuBackground : public engine::Component {
    ENGINE_COMPONENT(MenuBackground)
  public:
    engine::Handle<engine::Animator> animator;
    std::vector<engine::Handle<engine::GameObject>> toggleList;

    // The backdrop created last (null once it is gone).
    static MenuBackground* Instance() { return inst_.Get(); }

    void ActivateBase();
    void Activate();
    void DeActivate();

    void Reflect(engine::FieldVisitor& v) override { v.Field("toggleList", toggleList); }

  protected:
    void Awake() override;

  private:
    void Show(const char* state, bool shown);

    static inline engine::Handle<MenuBackground> inst_;
};

}  // namespace tilehop
