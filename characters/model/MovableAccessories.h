#pragma once
// The accessory component of a character model. When the model starts it dresses itself: tints
// its own parts in the character colour and, when the save knows the character (Blob, or an
// owned or tried character), wears the character's saved hat and hands (or the tried-on ones of
// the customisation panel, isSpawnNeededForCharCustomizationSelection), each spot aligned per
// character, the accessories tinted to the character colour; then OnCharacterDressedUp.
//
// During a run the ball controller calls Triggered on every beat: each movable spot that carries
// an accessory and is at rest springs out to a random offset within its ranges and then back,
// animated every frame while `move` is set. The ball reads the working list's placed copies for
// its appear, death and exit animations and clears `move` when it dies.
#include <vector>

#include "characters/model/Accessories.h"
#include "characters/model/ColorWithFloat.h"
#include "core/model/CharacterId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class MovableAccessories : public engine::Component {
    ENGINE_COMPONENT(MovableAccessories)

  public:
    // The try-on selection of the customisation panel, worn by models that ask for it.
    static inline HatId hatAccesorySelected = HatId::None;
    static inline HandId handAccesorySelected = HandId::None;

    // Indices of the four dressed spots at the front of the working list.
    static constexpr size_t kHead = 0;
    static constexpr size_t kFace = 1;
    static constexpr size_t kHandLeft = 2;
    static constexpr size_t kHandRight = 3;

    CharacterId thisCharacter = CharacterId::Blob;
    engine::Handle<engine::GameObject> eyeLeft;   // not read
    engine::Handle<engine::GameObject> eyeRight;  // not read
    engine::Handle<engine::Transform> center;     // what rotateToCenter spots face
    Accessories headSpot;
    Accessories faceSpot;
    Accessories handLeftSpot;
    float handLeftRotationFader = 1.0f;
    Accessories handRightSpot;
    float handRightRotationFader = 1.0f;
    bool move = true;
    std::vector<ColorWithFloat> colorWithFloatList;  // entry 0's colour is the character colour
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Animator> eyeAnimator;  // else the animator at "Base/Bottom/Eyes"
    bool isSpawnNeededForCharCustomizationSelection = false;
    // Further spots that take part in the spring but are never dressed.
    std::vector<Accessories> extraObjectsToMove;
    // The working list: head, face, left hand, right hand, then the extra spots.
    std::vector<Accessories> accessoriesList;
    engine::Event<> OnCharacterDressedUp;

    // The dressing step (run when the model starts; the panels run it again to re-dress).
    void DressUp();
    // Places the four spots' templates on their attachment objects and rebuilds the working
    // list (the accessory test scene sets its own templates, then calls this).
    void PlaceAccessories();

    // The beat impulse; spots still moving or returning ignore it.
    void Triggered();

    // Toggle the eye animator's "closeEye" / "wideOpenEye" (nothing without one).
    void CloseEye();
    void WideOpenEye();

    // The character colour: entry 0 of the tint list (white without one).
    engine::Color CharacterColor() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void LookUp();
    void AlignHat(HatId hat);
    void AlignHand(HandId hand);
    void AnimateSpot(size_t index, Accessories& a, float t);
};

}  // namespace tilehop
