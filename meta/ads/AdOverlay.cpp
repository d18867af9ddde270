/*
 * Builds the object trees of the ad overlays in the current world: MakeCanvas creates a root,
 * Backdrop and Box hang images under a parent, and Label and MakeButton add text and controls to
 * those. Each builder returns the component it added, so a caller nests parts by passing that
 * component's transform to the next call. No state is kept here; callers hold what they need and
 * give the root to DestroyRoot at the end.
 */
#include "meta/ads/AdOverlay.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tilehop {

namespace AdOverlay {

namespace {

// Takes the world from the parent, so a part is created in the same world as the tree it joins.
engine::GameObject* Child(engine::Transform* parent, const char* name) {
    engine::GameObject* go = parent->gameObject()->world().CreateGameObject(name);
    go->transform()->SetParent(parent, false);
    return go;
}

}  // namespace

// Needs a current world and does not test for one, so callers check World::HasCurrent first. The
// scale factor of 1 is what lets them pass pixel sizes and positions straight through.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    engine::World& world = engine::World::Current();
    engine::GameObject* root = world.CreateGameObject(name);
    engine::Canvas* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = sortingOrder;
    canvas->scaleFactor = 1.0f;
    world.DontDestroyOnLoad(root);
    return root;
}

engine::Image* Backdrop(engine::Transform* parent, const engine::Color& color) {
    engine::GameObject* go = Child(parent, "Backdrop");
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetAnchors({0, 0}, {1, 1});
    // With the anchors on opposite corners of the parent, the size delta is added to the parent's
    // size; zero makes the image follow it exactly.
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    engine::Image* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Box(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                   engine::Vector2 size, const engine::Color& color) {
    engine::GameObject* go = Child(parent, name);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetAnchors(anchor, anchor);
    // The pivot equals the anchor, so a box on an edge or corner lies inside its parent. With
    // anchor {1, 1}, position {-24, -24} and size {150, 56}, its right edge is 24 units in from
    // the parent's right edge and its left edge 174.
    rt->SetPivot(anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    engine::Image* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* Label(engine::Transform* parent, const std::string& text, int fontSize, const engine::Color& color) {
    engine::GameObject* go = Child(parent, "Label");
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    engine::Text* label = go->AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label->verticalOverflow = engine::VerticalWrapMode::Overflow;
    // The text lets presses through to the graphic beneath it; otherwise a caption would catch
    // those meant for its button.
    label->raycastTarget = false;
    return label;
}

engine::Button* MakeButton(engine::Transform* parent, const char* name, const std::string& caption,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size) {
    engine::Image* face = Box(parent, name, anchor, position, size, {0.85f, 0.85f, 0.88f, 1.0f});
    engine::Button* button = face->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = face;
    // The caption's font is half the button's height, cut to a whole number: a height of 56 gives
    // 28.
    Label(face->transform(), caption, static_cast<int>(size.y * 0.5f), {0.1f, 0.1f, 0.12f, 1.0f});
    return button;
}

engine::Button* TakePresses(engine::Image* image) {
    engine::Button* button = image->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::None;
    return button;
}

void DestroyRoot(engine::GameObject* root) {
    if (root != nullptr) root->world().Destroy(root);
}

}  // namespace AdOverlay

}  // namespace tilehop
