/*
 * Enters the component types of the interface in the engine's registry, so that templates can
 * refer to them by name. It runs straight through, with the engine's own sets first and then the
 * manager, panels, popups, widgets and file dialogs. The panel manager calls it while being
 * created, which puts the types in place before that manager opens a panel.
 */
#include "core/gui/GuiComponents.h"
#include "core/gui/files/EnterNamePopup.h"
#include "core/gui/files/FileListElement.h"
#include "core/gui/files/OpenFilePopup.h"
#include "core/gui/files/RecoverPopup.h"
#include "core/gui/files/SurePopup.h"

#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GiuPanel.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiCamera.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiScreenTransition.h"
#include "core/gui/MessagePopup.h"
#include "core/gui/WaitPopup.h"
#include "core/gui/WaitPopupWithRotation.h"
#include "core/gui/layout/OverrideAnchor.h"
#include "core/gui/widgets/ConditionalObject.h"
#include "core/gui/widgets/CurrencyDisplay.h"
#include "core/gui/widgets/DisableOn.h"
#include "core/gui/widgets/EventCallFromAnimation.h"
#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "core/gui/widgets/PercentEffect.h"
#include "core/gui/widgets/PercentProgress.h"
#include "core/gui/widgets/Rotataion3DBasePanel.h"
#include "core/gui/widgets/ScrollListTouchyToEdge.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "core/gui/widgets/StopParticlesOnPanelChange.h"
#include "engine/render/RenderComponents.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace tilehop {

// A new component that only templates name needs its header included above and an Ensure line
// here, because no other code mentions the type. Repeated calls are expected, so whatever is added
// must also bear being run twice.
void RegisterGuiComponents() {
    using namespace Varel::GuiManager;
    engine::RegisterUiComponents();
    engine::RegisterRenderComponents();  // animators and particle systems of the templates
    engine::ComponentRegistry::Ensure<GuiPanelManager>();
    engine::ComponentRegistry::Ensure<GuiPanelData>();
    engine::ComponentRegistry::Ensure<GuiPopupData>();
    // This class and GiuPanel are bases of GenericMessagePopup but are registered in their own
    // right too, so a template can use either directly when it needs no behaviour of its own.
    engine::ComponentRegistry::Ensure<GuiAnimatorControlledByPanel>();
    engine::ComponentRegistry::Ensure<GiuPanel>();
    engine::ComponentRegistry::Ensure<GuiButton>();
    engine::ComponentRegistry::Ensure<GuiCamera>();
    engine::ComponentRegistry::Ensure<GuiScreenTransition>();
    // Registration concerns the type only; the id "GenericPopup" used for opening is a constant of
    // the class and is not given here.
    engine::ComponentRegistry::Ensure<GenericMessagePopup>();
    engine::ComponentRegistry::Ensure<MessagePopup>();
    engine::ComponentRegistry::Ensure<OverrideAnchor>();
    engine::ComponentRegistry::Ensure<WaitPopup>();
    engine::ComponentRegistry::Ensure<WaitPopupWithRotation>();
    engine::ComponentRegistry::Ensure<ConditionalObject>();
    engine::ComponentRegistry::Ensure<CurrencyDisplay>();
    engine::ComponentRegistry::Ensure<PercentProgress>();
    engine::ComponentRegistry::Ensure<PercentEffect>();
    engine::ComponentRegistry::Ensure<MyToggle>();
    engine::ComponentRegistry::Ensure<MyToggleGroup>();
    engine::ComponentRegistry::Ensure<DisableOn>();
    engine::ComponentRegistry::Ensure<EventCallFromAnimation>();
    engine::ComponentRegistry::Ensure<Rotataion3DBasePanel>();
    engine::ComponentRegistry::Ensure<StopParticlesOnPanelChange>();
    engine::ComponentRegistry::Ensure<ScrollRectSnap>();
    engine::ComponentRegistry::Ensure<ScrollListTouchyToEdge>();
    engine::ComponentRegistry::Ensure<FileListElement>();
    engine::ComponentRegistry::Ensure<OpenFilePopup>();
    engine::ComponentRegistry::Ensure<RecoverPopup>();
    engine::ComponentRegistry::Ensure<EnterNamePopup>();
    engine::ComponentRegistry::Ensure<SurePopup>();
}

}  // namespace tilehop
