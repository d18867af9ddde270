#pragma once
// Makes the interface components known to templates by name: "RectTransform", "Canvas",
// "CanvasScaler", "CanvasGroup", "RectMask2D", "Image", "RawImage", "Text", "Button",
// "Toggle", "ToggleGroup", "ScrollRect", "Scrollbar", "InputField", "Dropdown", "EventSystem",
// "LayoutElement", "VerticalLayoutGroup", "HorizontalLayoutGroup", "ContentSizeFitter".
// Call once at start-up (see ComponentRegistry.h).
namespace engine {
void RegisterUiComponents();
}
