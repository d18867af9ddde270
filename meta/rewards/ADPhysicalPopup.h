#pragma once
// "ADPhysicalPopup": offers a stamina video. Its video button runs the stamina video
// (PhysicalStrength::Physical_AD1); its close button closes it and then calls onClose when
// set.
#include <functional>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace tilehop {

class ADPhysicalPopup : public GiuPanel {
    ENGINE_COMPONENT(ADPhysicalPopup)
  public:
    static constexpr const char* kPopupId = "ADPhysicalPopup";

    std::function<void()> onClose;
    // The video button: runs ADButton.
    engine::Handle<engine::Button> videoButton;

    static ADPhysicalPopup* Instance() { return instance.Get(); }

    void ADButton();
    void OnCloseButtonPressed();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    static inline engine::Handle<ADPhysicalPopup> instance;
};

}  // namespace tilehop
