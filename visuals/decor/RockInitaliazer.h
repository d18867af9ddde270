#pragma once
// Puts one rock under its object when created: a template drawn from `rocks` with the index
// uniform in [0, length - 1) (the last one only when it is the only one), turned at random
// about the vertical axis, at local position 0; when either bound of minMaxScaleY is above 0
// its y scale is drawn from that range. No rocks: nothing.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class RockInitaliazer : public engine::Component {
    ENGINE_COMPONENT(RockInitaliazer)

  public:
    std::vector<engine::TemplateRef> rocks;
    engine::Vector2 minMaxScaleY{1.0f, 2.5f};

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
