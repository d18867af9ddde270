/*
 * Selects and deselects one tab: a click has the controller deselect the whole row, then shows
 * this tab's content and applies its selected look.
 */
#include "editor/gui/ToolbarItem.h"

#include "editor/gui/ToolbarController.h"

namespace tilehop {

void ToolbarItem::Awake() {
    img = GetComponent<engine::Image>();
    btn = GetComponent<engine::Button>();
    // The listener resolves the handle on each click, so a click after the item is gone does
    // nothing.
    engine::Handle<ToolbarItem> self(this);
    if (engine::Button* button = btn.Get()) {
        button->onClick.Add([self] {
            if (ToolbarItem* me = self.Get()) me->OnClick();
        });
    }
    controller = gameObject()->GetComponentInParent<ToolbarController>(true);
    // The position in this list is the index the controller reports, so the order in which items
    // register numbers the tabs.
    if (ToolbarController* c = controller.Get()) c->toolbarButtons.push_back(self);
    if (needAnimatedState) anim = GetComponent<engine::Animator>();
}

void ToolbarItem::OnClick() {
    ToolbarController* c = controller.Get();
    // Must come first: it deselects this item too, so calling it later would hide the content just
    // shown.
    if (c != nullptr) c->Deactivate(-1);
    if (engine::GameObject* content = root.Get()) {
        content->SetActive(true);
        if (c != nullptr) c->activeToolbarButton = content;
    }
    if (needColoring) {
        if (engine::Image* image = img.Get()) image->SetColor(engine::Color(0, 0, 1, 1));
    }
    if (needAnimatedState) {
        if (engine::Animator* animator = anim.Get()) animator->Play(onStateName);
    }
}

void ToolbarItem::Deselect() {
    if (engine::GameObject* content = root.Get()) content->SetActive(false);
    if (needColoring) {
        if (engine::Image* image = img.Get()) image->SetColor(engine::Color::White());
    }
    if (needAnimatedState) {
        if (engine::Animator* animator = anim.Get()) animator->Play(offStateName);
    }
}

void ToolbarItem::Reflect(engine::FieldVisitor& v) {
    v.Field("root", root);
    v.Field("needColoring", needColoring);
    v.Field("needAnimatedState", needAnimatedState);
    v.Field("onStateName", onStateName);
    v.Field("offStateName", offStateName);
}

}  // namespace tilehop
