/*
 * Fits a scroll list to the screen's width and its parent's height when DO is called; later
 * changes of screen or parent need another call.
 */
#include "core/gui/widgets/ScrollListTouchyToEdge.h"

#include "core/gui/layout/RectTransformExtensions.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

void ScrollListTouchyToEdge::DO() {
    auto* r = engine::RectTransform::Of(gameObject());
    engine::Transform* parent = transform()->Parent();
    engine::GameObject* parentObject = parent ? parent->gameObject() : nullptr;
    auto* rParent = parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    // Without a parent rectangle the list keeps its own height, read here before SetSize touches
    // the rectangle.
    const float height = rParent ? rParent->Height() : r->Height();
    Varel::GuiManager::RectTransformExtensions::SetSize(
        *r, engine::Vector2(static_cast<float>(engine::Screen::Width()), r->Height()));
    Varel::GuiManager::RectTransformExtensions::SetHeight(*r, height);
}

}  // namespace tilehop
