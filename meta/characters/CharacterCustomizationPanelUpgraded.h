#pragma once
// The accessory panel "Character Customization Controller Panel", opened with {"accessory": 0}
// for hats or 1 for hands. It works on the used character: a preview model (layer 30) and two
// carousels (layer 31) of the pooled hats and hands tinted with the character's colour. The
// accessory in the middle of the active carousel is applied at once: an owned one is equipped
// (written into the character's save record in memory), an unowned one tried on (preview only,
// with the warning). The main-menu section is written when the panel starts closing.
//
// Template calls: "ChangeToHats", "ChangeToHands", "EquipOrTryOnAccessory", "Reset",
// "StartRotateLeft", "StartRotateRight", "EndRotateLeft", "EndRotateRight".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/data/AccessoryEntries.h"
#include "core/gui/GiuPanel.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "core/model/CharacterId.h"
#include "core/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "meta/characters/AccessoryPanel.h"
#include "meta/characters/SampleAccessory.h"

namespace tilehop {

class AccessoryColorHelper;
class UnlockedByButtonForAccessories;

class CharacterCustomizationPanelUpgraded : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(CharacterCustomizationPanelUpgraded)

  public:
    static constexpr const char* kId = "Character Customization Controller Panel";
    static constexpr int HAT = 0;
    static constexpr int HAND = 1;
    static constexpr int kPreviewLayer = 30;
    static constexpr int kCarouselLayer = 31;

    std::function<void()> onAccessoryPurchased = [] {};
    engine::Handle<engine::Transform> selectedCharacterPosition;
    engine::Handle<engine::Text> accessoryNameText;
    engine::Handle<engine::GameObject> rarityCommonObject, rarityRareObject, rarityLegendaryObject;
    engine::Handle<engine::GameObject> unlockByButtonHolder;
    engine::Handle<UnlockedByButtonForAccessories> unlockByButton;
    engine::Handle<engine::GameObject> selectButton, deselectButton, lockedObject, warningObject;
    engine::Handle<AccessoryPanel> hatButton, handButton;
    engine::Vector3 mid{-3.61f, 0.0f, 0.0f};
    float radius = 2.0f;
    // The distance between two containers along a carousel's content.
    float spacing = 1.0f;
    float previewScale = 300.0f;
    // The scale of the carousel containers (the accessories' own size is a model's).
    float itemScale = 1.0f;
    engine::Handle<ScrollRectSnap> hatScrollRectSnap, handScrollRectSnap;
    engine::Handle<engine::Transform> hatContent, handContent;
    std::vector<HatAccesoryPrefabEntry> hatObjectList;
    std::vector<engine::Handle<SampleAccessory>> hatList;
    std::vector<HandAccesoryPrefabEntry> handObjectList;
    std::vector<engine::Handle<SampleAccessory>> handList;
    engine::Handle<engine::GameObject> selectedCharaterObject;
    int activeAccessoryPanelIndex = 0;
    int previousAccessoryPanelIndex = -1;
    engine::Handle<engine::Animator> selectedCharacterAnimator;
    CharacterId usedCharId = CharacterId::None;
    std::shared_ptr<SaveManager::CharacterSave> characterSave;
    engine::Color usedCharacterColor = engine::Color::White();
    std::vector<engine::Handle<AccessoryColorHelper>> accessoryColorHelperList;
    int selectedHatIndex = 0, hatPrevScrollingIndex = -1;
    bool isHatBoughtNow = false;
    HatId currentlyEquippedHatId = HatId::None;
    int selectedHandIndex = 0, handPrevScrollingIndex = -1;
    bool isHandBoughtNow = false;
    HandId currentlyEquippedHandId = HandId::None;
    bool panelJustOpened = false;
    bool isPressingRotateRight = false, isPressingRotateLeft = false;
    float rotationRate = 100.0f;
    std::function<void(bool)> onRotate = [](bool) {};

    bool IsTryingOn() const { return isTryingOn_; }
    void SetIsTryingOn(bool value);

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Initialization();
    void ChangeToPanel(int index);
    void Scrolling(int index);
    void EquipOrTryOnAccessory();
    void Buy();
    void GoToUsedAccessory();
    void Reset();
    void ClearSelectedAccessoriesForCharacter();
    void OnAccessoryBoughtViaPopup(HatId id);
    void OnAccessoryBoughtViaPopup(HandId id);
    void OnAccessoryPurchased();
    void Equip(const HatAccesoryPrefabEntry& hat);
    void Equip(const HandAccesoryPrefabEntry& hand);
    void TryOn(const HatAccesoryPrefabEntry& hat);
    void TryOn(const HandAccesoryPrefabEntry& hand);
    int GetHatInt() const;
    int GetHandInt() const;
    void SpawnSelectedCharacter(bool isForSelectionOnly);
    void SetActiveSelectOrDeselectButton(bool select);
    void ShowLockedObjectsAndUnlockedByButtons(bool isSelectedAccessoryUnlocked);
    void RefreshRarity(Rarity r);
    void CurveList();
    void StartRotateLeft();
    void StartRotateRight();
    void EndRotateLeft();
    void EndRotateRight();
    // One drag event: turns by the rotation rate against the pointer's horizontal movement.
    void Rotate(float pointerDeltaX);
    void Rotate(bool right);
    void OnRotate(bool isRotating);
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Subscribe(bool on);
    void LayOut();
    // What taking off equips: the database's None entry, or a bare None entry when the
    // database has none (its fallback would be another accessory).
    static HatAccesoryPrefabEntry NoHat();
    static HandAccesoryPrefabEntry NoHand();
    void SetupUnlockedObjects(const SampleAccessory& item, const std::vector<UnlockedBy>& list);
    bool initialised_ = false;
    bool isTryingOn_ = false;
    bool subscribed_ = false;
    engine::EventToken hatToken_{}, handToken_{};
};

}  // namespace tilehop
