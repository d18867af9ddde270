#pragma once
// "RaffleAdsDoubledPopup": offers to keep the lottery's multiplier prize (3 or 5) for the next
// spin by watching a video. Its video button runs LuckyDraw::ADButton; its close button closes
// it, calls onClose when set and sets the running multiplier back to 1.
#include <functional>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

class RaffleAdsDoubledPopup : public GiuPanel {
    ENGINE_COMPONENT(RaffleAdsDoubledPopup)
  public:
    static constexpr const char* kPopupId = "RaffleAdsDoubledPopup";

    std::function<void()> onClose;
    engine::Handle<engine::Text> Text_Desc;
    engine::Handle<engine::Button> videoButton;
    engine::Handle<engine::Button> closeButton;

    static RaffleAdsDoubledPopup* Instance() { return instance.Get(); }

    void ADButton();
    void OnCloseButtonPressed();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    static inline engine::Handle<RaffleAdsDoubledPopup> instance;
};

}  // namespace tilehop
