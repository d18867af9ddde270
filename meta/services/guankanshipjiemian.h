#pragma once
// A two-step overlay that pauses the game: open (time scale 0, first overlay shown), back
// (time scale 1, hidden), watch (still paused; the first overlay gives way to the second, a
// notice of 100 coins), confirm (time scale 1, notice hidden). It requests no video and
// grants no coins.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class guankanshipjiemian : public engine::Component {
    ENGINE_COMPONENT(guankanshipjiemian)
  public:
    engine::Handle<engine::GameObject> guazai;
    engine::Handle<engine::GameObject> huode100jinbi;

    void dakai();
    void fanhui();
    void guankan();
    void zhengque();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
