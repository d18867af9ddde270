#pragma once
// The unlock buttons of the accessory in the middle of the accessory panel's carousel: a coin
// and a diamond price (a video condition shows no button). A price the balance covers is taken
// and the accessory handed to the panel in one step, and the item and the payment are then
// saved together; coins short open the coins offer, diamonds short the not-enough-diamonds
// message; other conditions open "AccessoryInformationPopup".
//
// The buttons' template calls: "OnSoftClick", "OnHardClick", "OnVideoClick".
#include <map>
#include <string>
#include <vector>

#include "characters/data/AccessoryEntries.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "meta/characters/SampleAccessory.h"

namespace tilehop {

class CharacterCustomizationPanelUpgraded;

class UnlockedByButtonForAccessories : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(UnlockedByButtonForAccessories)

  public:
    static constexpr const char* ACCESSORY_UNLOKCED_BY = "ACCESSORY_UNLOKCED_BY";
    static constexpr const char* ID = "ID";
    static constexpr const char* CALLBACK = "CALLBACK";
    static constexpr const char* kAnalyticsPoint = "UnlockAccessory";

    std::vector<UnlockedBy> unlockedBy;
    HatId hatId = HatId::None;
    HandId handId = HandId::None;
    engine::Handle<engine::Text> softText, hardText;
    engine::Handle<engine::GameObject> achiObject, videoObject, boxObject, softObject, hardObject;
    std::map<UnlockType, UnlockedBy> stuff;
    SampleAccessory::AccType accType = SampleAccessory::AccType::hat;
    engine::Handle<CharacterCustomizationPanelUpgraded> panel;

    void Refresh(HatId id, const std::vector<UnlockedBy>& conditions);
    void Refresh(HandId id, const std::vector<UnlockedBy>& conditions);
    void Refresh1();
    void Refresh(const UnlockedBy& by);
    void OnSoftClick();
    void OnHardClick();
    void OnVideoClick();
    void OnClick(const UnlockedBy& condition);
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void Press(UnlockType type);
    void Completed();
};

}  // namespace tilehop
