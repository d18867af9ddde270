#pragma once
// Developer scene: four drop-downs (head, face, left hand, right hand) listing "NONE" and the
// names of the costume chooser's templates; choosing option k stores template k - 1 (none for
// "NONE") as the chooser's choice.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Dropdown.h"

namespace tilehop {

class CostumeUI : public engine::Component {
    ENGINE_COMPONENT(CostumeUI)

  public:
    static constexpr const char* kNone = "NONE";

    engine::Handle<engine::Dropdown> head;
    engine::Handle<engine::Dropdown> face;
    engine::Handle<engine::Dropdown> leftHand;
    engine::Handle<engine::Dropdown> rightHand;
    std::vector<std::string> headList;
    std::vector<std::string> faceList;
    std::vector<std::string> leftHandList;
    std::vector<std::string> rightHandList;

    void HeadChange(int option);
    void FaceChange(int option);
    void LeftHandChange(int option);
    void RightHandChange(int option);

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("head", head);
        v.Field("face", face);
        v.Field("leftHand", leftHand);
        v.Field("rightHand", rightHand);
    }

  protected:
    void Start() override;
};

}  // namespace tilehop
