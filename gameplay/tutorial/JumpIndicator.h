#pragma once
// The floating "perfect" / "miss" text of a judged tutorial tap (a template's component).
#include "engine/core/Handle.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class JumpIndicator : public engine::Component {
    ENGINE_COMPONENT(JumpIndicator)
  public:
    engine::Handle<engine::TextMesh> text;

    void Reflect(engine::FieldVisitor& v) override { v.Field("text", text); }
};

}  // namespace tilehop
