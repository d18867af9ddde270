/*
 * Connects a button to its panel and carries out its specialFunction on a click. Init, called by
 * the panel or through InitDinamicCrerated, adds the listeners; afterwards the panel switches the
 * button with ClosedButton and RestoreDefaultButtonState. Clicks and the interactable state go
 * through the engine button when the object has one, otherwise through clicks_ and interactable_.
 */
#include "core/gui/GuiButton.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiPanel.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/IGuiBannerAd.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"

namespace tilehop::Varel::GuiManager {

namespace {
// Panels whose opening by a button also shows the banner ad.
constexpr std::array<std::string_view, 6> kBannerPanels = {
    "Options Controller Panel", "WorldMapPanel", "MusicSelectPanel",
    "Voicemaker Panel",         "Sing In",       "Daily Challenge Controller Panel",
};
}  // namespace

// Only the settings made in the template are visited; the panel, the engine button and the default
// state are found at run time.
void GuiButton::Reflect(engine::FieldVisitor& v) {
    v.Field("specialFunction", specialFunction);
    v.Field("panel", panel);
    v.Field("popup", popup);
}

void GuiButton::Awake() {
    myPanel = gameObject()->GetComponentInParent<GuiPanel>(true);
    // Has to come before the switching below: once ClosedButton has run, the default would be read
    // as false and the button could never come back on.
    FindButtonComponent();
    // A button under an inactive holder wakes only when first shown, which may be after its
    // panel switched its buttons on or off: it takes that state, not always "off".
    const GuiPanel* p = myPanel.Get();
    // A button that wakes before its panel has called Init starts switched off, and ActiveButtons
    // turns it on later.
    if (p && initialized && p->ButtonsActive()) {
        RestoreDefaultButtonState();
    } else {
        ClosedButton();
    }
}

void GuiButton::FindButtonComponent() {
    if (!buttonComponent) buttonComponent = gameObject()->GetComponent<engine::Button>();
    // The default is the state the button had before the framework first touched it.
    if (!defaultRead_) {
        defaultInteracteble = Interactable();
        defaultRead_ = true;
    }
}

bool GuiButton::Interactable() const {
    if (engine::Button* b = buttonComponent.Get()) return b->Interactable();
    return interactable_;
}

void GuiButton::SetInteractable(bool interactable) {
    if (engine::Button* b = buttonComponent.Get()) b->SetInteractable(interactable);
    interactable_ = interactable;
}

void GuiButton::AddClickListener(engine::Event<>::Listener fn) {
    if (engine::Button* b = buttonComponent.Get()) {
        b->onClick.Add(std::move(fn));
    } else {
        clicks_.Add(std::move(fn));
    }
}

void GuiButton::Click() {
    if (engine::Button* b = buttonComponent.Get()) {
        // The engine button makes its own checks; the branch below has to test the state and the
        // visibility itself.
        b->Press();
    } else if (Interactable() && gameObject()->ActiveInHierarchy()) {
        clicks_.Invoke();
    }
}

// Must run once per button, since a second call would add every listener again and one click would
// act twice. GuiPanel::Init guards this with initDone_, InitDinamicCrerated with initialized.
void GuiButton::Init(const engine::Event<>& onClicked) {
    initialized = true;
    FindButtonComponent();
    // All the listeners are connected whatever specialFunction holds. Each compares it at the
    // click, so at most one of the five below OnClicked acts, and a later change of
    // specialFunction takes effect.
    AddClickListener([this] { OnClicked(); });
    AddClickListener([this] { OpenPanel(); });
    AddClickListener([this] { OpenPreviousPanel(); });
    AddClickListener([this] { OpenPopup(); });
    AddClickListener([this] { ClosePopup(); });
    AddClickListener([this] { CloseAllPopup(); });
    onClickedEvent = onClicked;
}

void GuiButton::InitDinamicCrerated(bool interactable) {
    if (initialized) return;
    myPanel = gameObject()->GetComponentInParent<GuiPanel>(true);
    GuiPanel* p = myPanel.Get();
    if (!p) {
        Logger::LogWarning("A button created at run time outside every panel: " + gameObject()->Name());
        return;
    }
    engine::Handle<GuiButton> self(this);
    if (std::find(p->buttons.begin(), p->buttons.end(), self) != p->buttons.end()) return;
    // Being in the panel's list is what lets ActiveButtons and DeactiveButtons reach this button.
    p->buttons.push_back(self);
    Init(p->onClickedButton);
    // Set after Init, which may have read the default from the engine button; the caller's value
    // replaces it.
    defaultInteracteble = interactable;
    defaultRead_ = true;
    ClosedButton();
}

void GuiButton::ClosedButton() { SetInteractable(false); }

// The default itself is not changed by switching, so a button that was off in its template stays
// off when the panel opens.
void GuiButton::RestoreDefaultButtonState() { SetInteractable(defaultInteracteble); }

void GuiButton::OnClicked() { onClickedEvent.Invoke(); }

void GuiButton::OpenPanel() {
    if (specialFunction != SpecialFunction::OpenPanel) return;
    GuiPanelManager* manager = GuiPanelManager::Instance();
    if (!manager) return;
    manager->OpenPanel(panel.id, nullptr);
    // The id has to match a table entry exactly, including case and spaces.
    if (std::find(kBannerPanels.begin(), kBannerPanels.end(), panel.id) != kBannerPanels.end()) {
        if (IGuiBannerAd* ads = FindGuiHost<IGuiBannerAd>()) ads->ShowBannerAd();
        Logger::Log("打开banner广告！");
    }
}

void GuiButton::OpenPreviousPanel() {
    if (specialFunction != SpecialFunction::OpenPreviousPanel) return;
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->BackToPreviousPanel();
}

void GuiButton::OpenPopup() {
    if (specialFunction != SpecialFunction::OpenPopup) return;
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPopup(popup.id, nullptr);
}

void GuiButton::ClosePopup() {
    // The popup field plays no part here: the manager decides which popup is on top.
    if (specialFunction != SpecialFunction::ClosePopup) return;
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->CloseTopPopup();
}

void GuiButton::CloseAllPopup() {
    if (specialFunction != SpecialFunction::CloseAllPopup) return;
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->CloseAllPopup(false);
}

}  // namespace tilehop::Varel::GuiManager
