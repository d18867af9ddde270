#pragma once
// A drag area in front of a carousel: begin-drag and drag go on unchanged to the carousel's
// scroll view; on end-drag the area's own scroll velocity is first handed to the carousel's.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ScrollRect.h"

namespace tilehop {

class CharacterDragAreaHandler : public engine::Component,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler {
    ENGINE_COMPONENT(CharacterDragAreaHandler)

  public:
    engine::Handle<engine::ScrollRect> horizontalScrollSnap;
    engine::Handle<engine::ScrollRect> sr;

    void OnBeginDrag(engine::PointerEventData& e) override {
        if (engine::ScrollRect* target = horizontalScrollSnap.Get()) target->OnBeginDrag(e);
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (engine::ScrollRect* target = horizontalScrollSnap.Get()) target->OnDrag(e);
    }
    void OnEndDrag(engine::PointerEventData& e) override {
        engine::ScrollRect* target = horizontalScrollSnap.Get();
        if (target == nullptr) return;
        if (engine::ScrollRect* own = sr.Get()) target->SetVelocity(own->Velocity());
        target->OnEndDrag(e);
    }

    void Reflect(engine::FieldVisitor& v) override { v.Field("horizontalScrollSnap", horizontalScrollSnap); }

  protected:
    void Start() override { sr = GetComponent<engine::ScrollRect>(); }
};

}  // namespace tilehop
