#pragma once
// The accessory component of a character model. During a run the ball controller calls
// Triggered on every beat: each movable spot that carries an accessory and is at rest springs
// out to a random offset within its ranges and then back, animated every frame while `move`
// is set. The ball reads the spots' placed copies for its appear, death and exit animations
// and clears `move` when it dies.
#include <vector>

#include "characters/model/Accessories.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class MovableAccessories : public engine::Component {
    ENGINE_COMPONENT(MovableAccessories)

  public:
    Accessories headSpot;
    Accessories faceSpot;
    Accessories handLeftSpot;
    Accessories handRightSpot;
    // Further spots that take part in the spring but carry no accessory of their own.
    std::vector<Accessories> extraObjectsToMove;
    // The working list: head, face, left hand, right hand, then the extra spots.
    std::vector<Accessories> accessoriesList;
    bool move = true;

    // The beat impulse. No result; spots still moving or returning ignore it.
    void Triggered();

    // Rebuilds the working list from the four spots and the extra spots (each spot's rest
    // position and rotation taken from its attachment object).
    void BuildAccessoriesList();

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("headSpot", headSpot);
        v.Field("faceSpot", faceSpot);
        v.Field("handLeftSpot", handLeftSpot);
        v.Field("handRightSpot", handRightSpot);
        v.Field("extraObjectsToMove", extraObjectsToMove);
        v.Field("accessoriesList", accessoriesList);
        v.Field("move", move);
    }

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace tilehop
