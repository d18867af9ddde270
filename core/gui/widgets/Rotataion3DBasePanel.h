#pragma once
// A panel that lays items on a circle: a copy of itemParentPrefab per item, placed at
// centerPoint and turned about its up axis by i × 360 / n degrees, holds item i at
// rSelectorRadius on its negative z side. Its own creation step replaces GiuPanel's.
#include <vector>

#include "core/gui/GiuPanel.h"
#include "engine/scene/Transform.h"

namespace tilehop {

class Rotataion3DBasePanel : public GiuPanel {
    ENGINE_COMPONENT(Rotataion3DBasePanel)
  public:
    float rSelectorRadius = 500.0f;
    engine::Handle<engine::Transform> centerPoint;
    engine::Handle<engine::GameObject> itemParentPrefab;
    std::vector<engine::Handle<engine::GameObject>> debugItemList;
    // The item holders made when the panel was created, in item order.
    std::vector<engine::Handle<engine::GameObject>> holders;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
