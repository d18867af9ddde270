#pragma once
// A popup that offers a rewarded video: its video button runs the popup's ADButton; closing it
// (OnCloseButtonPressed) closes the popup under Popup::kPopupId and then calls onClose when set.
// The popup that woke last is Instance().
#include <functional>

#include "core/gui/GiuPanel.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace tilehop {

template <class Popup>
class VideoOfferPopup : public GiuPanel {
  public:
    std::function<void()> onClose;
    // The video button: runs ADButton.
    engine::Handle<engine::Button> videoButton;

    static Popup* Instance() { return instance.Get(); }

    virtual void ADButton() = 0;
    virtual void OnCloseButtonPressed() {
        if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->ClosePopup(Popup::kPopupId);
        if (onClose) onClose();
    }

  protected:
    void Awake() override {
        GiuPanel::Awake();
        instance = static_cast<Popup*>(this);
        if (engine::Button* button = videoButton.Get()) {
            const engine::Handle<Popup> self(static_cast<Popup*>(this));
            button->onClick.Add([self] {
                if (Popup* popup = self.Get()) popup->ADButton();
            });
        }
    }

  private:
    static inline engine::Handle<Popup> instance;
};

}  // namespace tilehop
