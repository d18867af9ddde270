#pragma once
// The unlock buttons of the character in the middle of the selection carousel: one button per
// unlock condition (coin price, diamond price, video). A price the balance covers is taken and
// the character handed to the panel's OnCharacterBought in one step, and the item and the
// payment are then saved together; coins short open the coins offer (a rewarded video for
// coinsReward coins), diamonds short the not-enough-diamonds message; a video condition opens
// the information popup, whose yes button plays the video first.
//
// The buttons' template calls: "OnSoftClick", "OnHardClick", "OnVideoClick".
#include <map>
#include <string>
#include <vector>

#include "core/model/CharacterId.h"
#include "core/model/UnlockType.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "gameplay/level/PrefabDatabaseEntries.h"

namespace tilehop {

class CharacterSelectionPanelController;

class UnlockedByButton : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(UnlockedByButton)

  public:
    static constexpr const char* BALL_UNLOKCED_BY = "BALL_UNLOKCED_BY";
    static constexpr const char* CHARACTER_ID = "CHARACTER_ID";
    static constexpr const char* CALLBACK = "CALLBACK";
    static constexpr const char* kAnalyticsPoint = "UnlockCharacter";

    std::vector<BallUnlokcedBy> ballUnlockedBy;
    CharacterId id = CharacterId::None;
    engine::Handle<engine::Text> softText, hardText;
    engine::Handle<engine::GameObject> achiObject, videoObject, boxObject, softObject, hardObject;
    std::map<UnlockType, BallUnlokcedBy> stuff;
    engine::Handle<CharacterSelectionPanelController> panel;

    // The buttons of the character's conditions; a second condition of one type is a content
    // error: the first is kept and the other logged.
    void Refresh(CharacterId character, const std::vector<BallUnlokcedBy>& conditions);
    void Refresh(const BallUnlokcedBy& by);
    void OnSoftClick();
    void OnHardClick();
    void OnVideoClick();
    void OnClick(const BallUnlokcedBy& condition);
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void Press(UnlockType type);
};

}  // namespace tilehop
