#pragma once
// Building blocks of the simulated ads' overlays: a screen-space canvas over everything (one
// canvas unit = one pixel) and its images, texts and buttons. The roots are kept across scene
// changes; their owner destroys them.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace tilehop {

namespace AdOverlay {

// A root canvas drawn over the game's interface (sortingOrder), kept across scene changes.
engine::GameObject* MakeCanvas(const std::string& name, int sortingOrder);
// An image covering its parent.
engine::Image* Backdrop(engine::Transform* parent, const engine::Color& color);
// An image with anchors at anchor, placed at position (from the anchor) with the given size.
engine::Image* Box(engine::Transform* parent, const char* name, engine::Vector2 anchor, engine::Vector2 position,
                   engine::Vector2 size, const engine::Color& color);
// A centred label covering its parent.
engine::Text* Label(engine::Transform* parent, const std::string& text, int fontSize, const engine::Color& color);
// A button on a box (the box is its graphic) with a centred caption.
engine::Button* MakeButton(engine::Transform* parent, const char* name, const std::string& caption,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
// Makes a graphic take the presses that land on it (as a native ad view does), so they reach
// neither the game nor the interface under it; its colour stays as it is.
engine::Button* TakePresses(engine::Image* image);
// Destroys a root made here, when it still exists.
void DestroyRoot(engine::GameObject* root);

}  // namespace AdOverlay

}  // namespace tilehop
