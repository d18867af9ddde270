/*
 * Converts between a line's height in canvas units and its factor of the screen height, and passes
 * its moves to the controller. Pixels are canvas units times scaleFactor, which Update keeps in
 * step with the canvas. Start adds the line's band to the controller; a drag then asks OnScroll
 * first, while StickToBottom and RefreshPositionFromFactor are called by the controller.
 */
#include "editor/viewports/ViewPortScrollbar.h"

#include "editor/viewports/ViewPortController.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void ViewPortScrollbar::Start() {
    rect = engine::RectTransform::Find(gameObject());
    canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    if (const engine::Canvas* c = canvas.Get()) scaleFactor = c->ScaleFactor();
    controller = gameObject()->GetComponentInParent<ViewPortController>(true);
    ViewPortController* owner = controller.Get();
    const engine::RectTransform* r = rect.Get();
    if (owner == nullptr || r == nullptr) return;
    auto entry = std::make_shared<ViewPortController::ScrollEntry>();
    entry->scroller = this;
    // An anchored y of 270 at scale 2 is 540 pixels, so on a screen 1080 pixels high the factor is
    // 0.5.
    entry->factor = r->AnchoredPosition().y * scaleFactor / static_cast<float>(engine::Screen::Height());
    owner->scrollbars.push_back(entry);
    owner->OnScroll(entry->factor, layer);
}

void ViewPortScrollbar::Update() {
    if (const engine::Canvas* c = canvas.Get()) scaleFactor = c->ScaleFactor();
}

void ViewPortScrollbar::SetAnchoredY(float y) {
    engine::RectTransform* r = rect.Get();
    if (r == nullptr) return;
    r->SetAnchoredPosition({r->AnchoredPosition().x, y});
}

void ViewPortScrollbar::OnDrag(engine::PointerEventData& eventData) {
    ViewPortController* owner = controller.Get();
    if (!draggable || owner == nullptr || scaleFactor <= 0.0f) return;
    // The controller is asked first, so a refused drag leaves both the factor and the line where
    // they were.
    if (owner->OnScroll(eventData.position.y / static_cast<float>(engine::Screen::Height()), layer))
        SetAnchoredY(eventData.position.y / scaleFactor);
}

void ViewPortScrollbar::StickToBottom() {
    // The bottom band's line sits on the screen's lower edge, where its factor 0 puts it.
    SetAnchoredY(0.0f);
    // OnScroll refreshes without forcing the visuals, so this call does not come back to the line.
    if (ViewPortController* owner = controller.Get()) owner->OnScroll(0.0f, layer);
}

void ViewPortScrollbar::RefreshPositionFromFactor(float factor) {
    if (scaleFactor <= 0.0f) return;
    SetAnchoredY(static_cast<float>(engine::Screen::Height()) * factor / scaleFactor);
}

void ViewPortScrollbar::Reflect(engine::FieldVisitor& v) {
    v.Field("layer", layer);
    v.Field("draggable", draggable);
}

}  // namespace tilehop
