#pragma once
// The main menu's character panel "Character Selection Controller Panel": every offered
// character as a turning carousel of the pooled display models (layer 31) on a ScrollRectSnap.
// For the character in the middle it shows the name, the rarity badge, the lock mark and the
// unlock buttons (or, at positions 9, 13, 18 and 23, the tip box); for an owned one the select
// button (or the "in use" label) and the accessory buttons. One frame after every opening the
// carousel jumps to the used character. Two press-and-hold buttons turn the middle model.
//
// The carousel is built once, at the panel's first start, from the display-model pool; the
// containers stay under `content`, one `spacing` apart (laid out again at every opening). Each model's world z follows
// the curve mid.x + sqrt(radius^2 + x^2 + 2 x mid.z - mid.z^2) of its world x; a negative argument is taken as 0. An
// empty list shows nothing, and a used character that is not listed lands on the first position.
//
// The buttons' template calls: "SetUsedCharacter", "OpenHats", "OpenHands", "StartRotateLeft",
// "StartRotateRight", "EndRotateLeft", "EndRotateRight".
#include <functional>
#include <string>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "core/model/CharacterId.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"
#include "meta/characters/SampleCharacter.h"

namespace tilehop {

class UnlockedByButton;

class CharacterSelectionPanelController : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(CharacterSelectionPanelController)

  public:
    static constexpr const char* kId = "Character Selection Controller Panel";
    static constexpr const char* ACCESSORY = "accessory";
    static constexpr int kModelLayer = 31;
    static constexpr int kTipPositions[] = {9, 13, 18, 23};

    std::function<void()> onCharacterPurchased = [] {};
    engine::Handle<ScrollRectSnap> scrollRectSnap;
    engine::Handle<engine::Transform> content;
    engine::Handle<engine::GameObject> selectButtonGameobject, usingTextObject;
    engine::TemplateRef tapiPrefab;
    float rotationRate = 2.0f;
    engine::Handle<engine::GameObject> rarityCommonObject, rarityRareObject, rarityLegendaryObject;
    engine::Handle<engine::GameObject> unlockObject, unlockedByHolder, NewTips;
    engine::Handle<engine::Text> TipsText;
    engine::Handle<engine::GameObject> accessoryButtonHolder;
    engine::Handle<engine::Text> characterNameText;
    engine::Vector3 mid{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    // The distance between two containers along the content.
    float spacing = 1.0f;
    // The scale the pooled models are multiplied by.
    float modelScale = 200.0f;
    engine::Handle<UnlockedByButton> unlockButton;

    CharacterId selectedCharId = CharacterId::None;
    int selectedCharIndex = 0;
    CharacterId currentlyInUsedCharacterId = CharacterId::None;
    std::vector<engine::Handle<SampleCharacter>> characterList;
    std::vector<engine::Handle<engine::GameObject>> trashList;
    int prevScrollingIndex = -1;
    bool isBoughtNow = false;
    bool isPressingRotateRight = false, isPressingRotateLeft = false;
    std::function<void(bool)> onRotate = [](bool) {};

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;

    void InitializeScrollList();
    void Scrolling(int index);
    void StartScrolling(int index);
    void EndScrolling(int index);
    void SetUsedCharacter();
    // The character becomes owned and used (in memory) and the same position is shown again.
    void OnCharacterBought(CharacterId id);
    void OnCharacterPurchased();
    void OpenPanel(int index);
    void StartRotateLeft();
    void StartRotateRight();
    void EndRotateLeft();
    void EndRotateRight();
    void SetSelected(CharacterId id);
    void SetUsedTextObject(int index);
    void ShowUnlockedGameobjectsForCharacter(bool isCharacterUnlocked);
    void CurveList();
    void Rotate(bool right);
    void OnRotate(bool isRotating);
    // The world z of a model at world x on the carousel curve.
    static float CurveZ(const engine::Vector3& mid, float radius, float x);

    SampleCharacter* Character(int index) const;
    int Count() const { return static_cast<int>(characterList.size()); }
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine GoToUsedCharacter();
    engine::Routine SetLayer(engine::Handle<engine::GameObject> model);
    int Clamp(int index) const;
    // The containers along the content, one `spacing` apart (CarouselLayout).
    void LayOut();
    void Subscribe(bool on);

    bool built_ = false;
    engine::EventToken startToken_{}, scrollToken_{}, endToken_{};
    bool subscribed_ = false;
};

}  // namespace tilehop
