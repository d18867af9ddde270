#pragma once
// A road block on the world map: a tap (pointer pressed and released over its collider)
// explains why the road is blocked; platforms do not take taps while the message is open.
#include <string>

#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/EventData.h"

namespace tilehop {

class RoadBlock : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(RoadBlock)
  public:
    static constexpr const char* kHeader = "THE ROAD IS BLOCKED";
    std::string why;

    // Opens the message; with pauseTaps, taps on platforms wait until it is closed.
    static void ShowBlocked(const std::string& why, bool pauseTaps);
    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPopupClose();

    void Reflect(engine::FieldVisitor& v) override { v.Field("why", why); }
};

}  // namespace tilehop
