/*
 * Collects the contents of a popup through chained setters and packs them into panel messages.
 * Each setter changes the object and returns the same one, so a chain starts with New and ends
 * with ToDictionary, which files the object under kDataKey. A button's setter stores its action
 * and raises its flag together, so a null action still asks for the button. The static functions
 * at the end are ready-made chains for common popups.
 */
#include "core/gui/GenericMessageData.h"

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiRunHost.h"
#include "engine/io/Application.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

namespace {
constexpr const char* kShopPanel = "Shop Controller Panel";

void OpenShop() {
    // The manager is looked up when the button is pressed; without one the press does nothing.
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->OpenPanel(kShopPanel, nullptr);
}
}  // namespace

GenericMessageData::Ptr GenericMessageData::Return(Action a) {
    OnReturnPress = std::move(a);
    returnButton = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Okay(Action a) {
    OnOkayPress = std::move(a);
    okayButton = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Shop(Action a) {
    // Shares OnOkayPress with Okay. A chain that calls both keeps the later action and raises both
    // flags.
    OnOkayPress = std::move(a);
    shopButton = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Video(Action a) {
    OnVideoPress = std::move(a);
    videoButton = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Yes(Action a) {
    OnYesPress = std::move(a);
    yesButton = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::No(Action a) {
    OnNoPress = std::move(a);
    noButton = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Closeable(Action a) {
    OnClosePress = std::move(a);
    closeable = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Message(std::vector<std::string> pages) {
    message = std::move(pages);
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Header(std::string text) {
    header = std::move(text);
    return Self();
}
GenericMessageData::Ptr GenericMessageData::Icon(std::shared_ptr<engine::Sprite> sprite) {
    icon = std::move(sprite);
    // Icon and OverrideImage write the same flag, so the later call decides which picture counts;
    // the earlier one's value stays stored.
    overrideImage = false;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::OverrideImage(engine::GameObject* imageTemplate) {
    imageOverrider = imageTemplate;
    overrideImage = true;
    return Self();
}
GenericMessageData::Ptr GenericMessageData::OnlyInteractableIfLastPage(bool onlyOnLastPage) {
    onlyInteractableOnLastPageReached = onlyOnLastPage;
    return Self();
}

PanelMessages GenericMessageData::ToDictionary() {
    auto messages = Varel::GuiManager::NewMessages();
    // The object itself goes in, not a copy made here.
    messages->Set(kDataKey, Self());
    return messages;
}

// One action serves both ways out, so dismissing the popup counts as pressing okay. It is passed
// by copy because it is needed twice; moving it into Okay could leave Closeable with an empty
// action.
PanelMessages GenericMessageData::SimpleOkay(std::string header, std::vector<std::string> message, Action onOkay) {
    return New()
        ->Header(std::move(header))
        ->Message(std::move(message))
        ->Okay(onOkay)
        ->Closeable(onOkay)
        ->ToDictionary();
}

PanelMessages GenericMessageData::SimpleQuestion(std::string header, std::vector<std::string> message, Action onYes,
                                                 Action onNo, bool mayBeDecidedLater, Action onClose) {
    Ptr data =
        New()->Header(std::move(header))->Message(std::move(message))->Yes(std::move(onYes))->No(std::move(onNo));
    // Without this option onClose is dropped and the closeable flag is left untouched, so the
    // chain offers only yes and no.
    if (mayBeDecidedLater) data->Closeable(std::move(onClose));
    return data->ToDictionary();
}

// Closeable(nullptr) still raises the flag, so the popup can be closed with no action attached.
PanelMessages GenericMessageData::NotEnughCoin(Action /*onOkay*/, Action /*onClose*/) {
    return New()
        ->Header(GuiText::UpperLocalized("Popup.Generic.NotEnoughMoney"))
        ->Message({GuiText::UpperLocalized("Popup.Generic.NotEnoughMoney.CoinDescription")})
        ->Shop(OpenShop)
        ->Closeable(nullptr)
        ->ToDictionary();
}

// Here the close action is passed on, while the shop button runs OpenShop.
PanelMessages GenericMessageData::NotEnughDiamond(Action /*onOkay*/, Action onClose) {
    return New()
        ->Header(GuiText::UpperLocalized("Popup.Generic.NotEnoughMoney"))
        ->Message({GuiText::UpperLocalized("Popup.Generic.NotEnoughMoney.DiamondDescription")})
        ->Shop(OpenShop)
        ->Closeable(std::move(onClose))
        ->ToDictionary();
}

// The chain does not call Closeable: the choices it sets up are going back to the main menu or
// restarting.
PanelMessages GenericMessageData::FailedTutorialSection(std::vector<std::string> message) {
    return New()
        ->Header(GuiText::UpperLocalized("Popup.Generic.YouHaveFailed"))
        ->Message(std::move(message))
        ->No([] {
            // The host is looked up at the press, not when the popup is built, so one replaced in
            // between is not used. With no host the press has no effect here.
            if (IGuiRunHost* run = FindGuiHost<IGuiRunHost>()) run->ReturnToMainMenu();
        })
        ->Yes([] {
            if (IGuiRunHost* run = FindGuiHost<IGuiRunHost>()) run->RestartGame(true);
        })
        ->ToDictionary();
}

// No gets a null action, so declining runs nothing of its own, while yes quits the application.
// The header is upper-cased, the description is not.
PanelMessages GenericMessageData::SureToQuit() {
    return New()
        ->Header(GuiText::UpperLocalized("Popup.Generic.SureToQuit"))
        ->Message({GuiText::Localized("Popup.Generic.SureToQuitDescription")})
        ->Yes([] { engine::Application::Quit(); })
        ->No(nullptr)
        ->ToDictionary();
}

}  // namespace tilehop
