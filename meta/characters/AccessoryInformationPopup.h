#pragma once
// The popup "AccessoryInformationPopup": names a locked accessory and how it is had. Opened
// with "ACCESSORY_UNLOKCED_BY" (UnlockedBy) and, with a callback, "ID" and "CALLBACK"
// (std::function<void(HatId)>, <void(FaceId)> or <void(HandId)>: the callback's kind decides
// the accessory's kind). The yes button and, in debug mode, the debug unlock button each get
// exactly one listener that hands the accessory over and closes the popup. The whole
// description is upper-cased at the end, colour tags included.
#include <functional>
#include <string>

#include "characters/data/AccessoryEntries.h"
#include "core/gui/GiuPanel.h"
#include "core/model/FaceId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "engine/core/Handle.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

class AccessoryInformationPopup : public GiuPanel {
    ENGINE_COMPONENT(AccessoryInformationPopup)

  public:
    static constexpr const char* kId = "AccessoryInformationPopup";

    std::function<void(HatId)> OnHatAccessoryBuying;
    std::function<void(FaceId)> OnFaceAccessoryBuying;
    std::function<void(HandId)> OnHandAccessoryBuying;
    engine::Handle<engine::Text> titleText, descriptionText;
    engine::Handle<engine::Button> yesButton, noButton, okButton, debugUnlockButton;
    HatId hatId = HatId::None;
    FaceId faceId = FaceId::None;
    HandId handId = HandId::None;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void ShowButtons(bool yes, bool no, bool ok);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void Bind(std::function<void()> handOver);
    engine::EventToken yesToken_{}, debugToken_{};
    bool bound_ = false;
};

}  // namespace tilehop
