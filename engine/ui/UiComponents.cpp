/*
 * Registers the interface component types with ComponentRegistry in one pass, one Ensure call per
 * type, keeping no state of its own.
 */
#include "engine/ui/UiComponents.h"
#include "engine/ui/PhysicsRaycaster.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The list is written out by hand: a component class added to the interface needs its own line
// here and an include that declares it above. MeshGraphic and PhysicsRaycaster are registered here
// along with the types that the header names.
void RegisterUiComponents() {
    ComponentRegistry::Ensure<RectTransform>();
    ComponentRegistry::Ensure<Canvas>();
    ComponentRegistry::Ensure<CanvasScaler>();
    ComponentRegistry::Ensure<CanvasGroup>();
    ComponentRegistry::Ensure<RectMask2D>();
    ComponentRegistry::Ensure<Image>();
    ComponentRegistry::Ensure<RawImage>();
    ComponentRegistry::Ensure<MeshGraphic>();
    ComponentRegistry::Ensure<Text>();
    ComponentRegistry::Ensure<Button>();
    ComponentRegistry::Ensure<Toggle>();
    ComponentRegistry::Ensure<ToggleGroup>();
    ComponentRegistry::Ensure<ScrollRect>();
    ComponentRegistry::Ensure<Scrollbar>();
    ComponentRegistry::Ensure<InputField>();
    ComponentRegistry::Ensure<Dropdown>();
    ComponentRegistry::Ensure<EventSystem>();
    ComponentRegistry::Ensure<PhysicsRaycaster>();
    // LayoutElement, the two layout groups and ContentSizeFitter have no include of their own name
    // above; their declarations arrive through another header in the list, so check them before
    // removing one.
    ComponentRegistry::Ensure<LayoutElement>();
    ComponentRegistry::Ensure<VerticalLayoutGroup>();
    ComponentRegistry::Ensure<HorizontalLayoutGroup>();
    ComponentRegistry::Ensure<ContentSizeFitter>();
}

}  // namespace engine
