#pragma once
// The credits of the options: the scroll view moves from the top to the bottom in `speed`
// seconds of game time and starts again from the top; a drag holds it, and after the release
// it continues from where it was left.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ScrollRect.h"

namespace tilehop {

class CreditsController : public engine::Component {
    ENGINE_COMPONENT(CreditsController)
  public:
    // At or below this vertical position the pass has ended.
    static constexpr float kEndPosition = 0.01f;

    engine::Handle<engine::ScrollRect> scroll;
    float speed = 12.0f;  // seconds of one pass
    float startTime = 0.0f;
    float endTime = 0.0f;
    bool onDrag = false;

    // Back to the top; the pass starts now.
    void ScrollInitializer();
    void OnDragBegin() { onDrag = true; }
    void OnDragEnd();
    // The position the time now gives (1 top, 0 bottom).
    float PositionNow() const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::EventToken beginToken_{}, endToken_{};
};

}  // namespace tilehop
