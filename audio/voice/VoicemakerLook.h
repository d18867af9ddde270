#pragma once
// What the voice maker's template shows for the calls of its event lists: each step names a
// method, an object to show or hide (active 1 or 0; -1 leaves it) and, optionally, a colour
// for that object's interface graphic. A call runs every step of its method in order.
//
//   {"type": "VoicemakerLook", "fields": {"steps": [
//      {"method": "Recording", "target": "Marker", "active": 1},
//      {"method": "Selected", "target": "Frame", "setColor": true, "color": [1, 0.8, 0.2, 1]}]}}
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/ActionList.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class VoicemakerLook : public engine::Component, public IActionReceiver {
    ENGINE_COMPONENT(VoicemakerLook)
  public:
    struct Step {
        std::string method;
        engine::Handle<engine::GameObject> target;
        int active = -1;
        bool setColor = false;
        engine::Color color = engine::Color::White();
        void Reflect(engine::FieldVisitor& v) {
            v.Field("method", method);
            v.Field("target", target);
            v.Field("active", active);
            v.Field("setColor", setColor);
            v.Field("color", color);
        }
    };
    std::vector<Step> steps;

    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override { v.Field("steps", steps); }
};

}  // namespace tilehop
