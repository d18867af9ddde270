#pragma once
// Developer scene: the accessory templates offered by the costume drop-downs and the ones chosen
// (empty for none). The first chooser is kept across scene changes; a later one removes itself.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class CostumeChooser : public engine::Component {
    ENGINE_COMPONENT(CostumeChooser)

  public:
    static CostumeChooser* Instance() { return instance.Get(); }

    std::vector<engine::TemplateRef> leftHandPrefabs;
    std::vector<engine::TemplateRef> rightHandPrefabs;
    std::vector<engine::TemplateRef> headPrefabs;
    std::vector<engine::TemplateRef> facePrefabs;
    engine::TemplateRef leftHand;
    engine::TemplateRef rightHand;
    engine::TemplateRef head;
    engine::TemplateRef face;

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("leftHandPrefabs", leftHandPrefabs);
        v.Field("rightHandPrefabs", rightHandPrefabs);
        v.Field("headPrefabs", headPrefabs);
        v.Field("facePrefabs", facePrefabs);
    }

  protected:
    void Awake() override;

  private:
    static inline engine::Handle<CostumeChooser> instance;
};

}  // namespace tilehop
