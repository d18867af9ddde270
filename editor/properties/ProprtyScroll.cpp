/*
 * Splits the screen width between a camera view and a side panel, with this object as the divider.
 * Start finds the canvas and launches TakeCamera, which sets the first split a frame later;
 * dragging then goes through OnDrag and MoveTo. Both paths end in Split, which uses the
 * scaleFactor that Update refreshes from the canvas.
 */
#include "editor/properties/ProprtyScroll.h"

#include <algorithm>

#include "editor/gui/LevelEditorMainGuiController.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

void ProprtyScroll::Reflect(engine::FieldVisitor& v) {
    v.Field("property", property);
    v.Field("rect", rect);
}

void ProprtyScroll::Start() {
    canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    StartCoroutine(TakeCamera());
}

engine::Routine ProprtyScroll::TakeCamera() {
    co_await engine::NextFrame();
    rect = gameObject()->GetComponent<engine::RectTransform>();
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance()) {
        gui->FindCams();
        cam = gui->CameraOf(SelectedModule::Editor2D);
    }
    // Read here as well so that the first split uses the canvas's current scale, not the default
    // of 1.
    if (const engine::Canvas* c = canvas.Get()) scaleFactor = c->ScaleFactor();
    const auto width = static_cast<float>(engine::Screen::Width());
    Split(kStartSplit, kStartSplit * width);
}

void ProprtyScroll::Update() {
    if (const engine::Canvas* c = canvas.Get()) scaleFactor = c->ScaleFactor();
}

void ProprtyScroll::OnDrag(engine::PointerEventData& e) { MoveTo(e.position.x); }

void ProprtyScroll::MoveTo(float pointerX) {
    const auto width = static_cast<float>(engine::Screen::Width());
    // Guards the division below against a screen width of zero.
    if (width <= 0.0f) return;
    Split(pointerX / width, pointerX);
}

// Takes the split twice, as a share for the camera and in pixels for the divider. Pixels are
// divided by the canvas scale to get UI units: with width 1000, scale 2 and a pointer at 600, the
// camera gets 0.6, the panel is 400 / 2 = 200 wide and the divider sits at 300.
void ProprtyScroll::Split(float share, float dividerX) {
    const auto width = static_cast<float>(engine::Screen::Width());
    // A scale of zero or less counts as 1, which keeps the divisions below valid.
    const float scale = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    if (engine::Camera* camera = cam.Get()) camera->rect.z = share;
    if (engine::RectTransform* panel = property.Get()) {
        const engine::Vector2 size = panel->SizeDelta();
        panel->SetSizeDelta({(1.0f - share) * width / scale, size.y});
    }
    if (engine::RectTransform* divider = rect.Get()) {
        const engine::Vector2 at = divider->AnchoredPosition();
        divider->SetAnchoredPosition({dividerX / scale, at.y});
    }
}

}  // namespace tilehop
