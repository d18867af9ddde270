#pragma once
// Makes the interface components known to templates by name: "RectTransform", "Canvas",
// "CanvasScaler", "CanvasGroup", "RectMask2D", "Image", "RawImage", "Text", "Button",
// "Toggle", "ToggleGroup", "ScrollRect", "InputField", "Dropdown", "EventSystem".
// Call once at start-up (see ComponentRegistry.h).
namespace engine {
void RegisterUiComponents();
}
