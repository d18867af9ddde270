#pragma once
// "GenericPopup": shows a GenericMessageData (header, pages, icon or image object, action
// buttons and a close button). Each action button runs its callback and then closes the
// popup; the okay button also sets the revive price back to its first value. With several
// pages the page buttons step through them; with onlyInteractableOnLastPageReached the
// action buttons appear on the last page only (okay, yes and no; return and video stay
// hidden). The shop button is never shown.
//
// Opened without data (no messages, no entry, or another type) it logs an error and closes
// again once its opening has ended.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/gui/GenericMessageData.h"
#include "core/gui/GiuPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tilehop {

class GenericMessagePopup : public GiuPanel {
    ENGINE_COMPONENT(GenericMessagePopup)
  public:
    static constexpr const char* kPopupId = "GenericPopup";
    static constexpr const char* DATA = GenericMessageData::kDataKey;

    engine::Handle<engine::Button> returnButton;
    engine::Handle<engine::Button> yesButton;
    engine::Handle<engine::Button> noButton;
    engine::Handle<engine::Button> okayButton;
    engine::Handle<engine::Button> shopButton;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> pageLeft;
    engine::Handle<engine::Button> pageRight;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> messageText;
    engine::Handle<engine::Text> headerText;

    GenericMessageData::Ptr data;
    std::vector<std::string> messages;
    int pageIndex = 0;
    engine::Handle<engine::GameObject> instancedImageOverride;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    // Shows page i (ignored outside the pages).
    void ChangePage(int i);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void Listen(const engine::Handle<engine::Button>& button, engine::Event<>::Listener fn);
    void ClosePopupNow();
    engine::Routine CloseWhenOpened();

    std::vector<std::pair<engine::Handle<engine::Button>, engine::EventToken>> listeners_;
};

}  // namespace tilehop
