#pragma once
// On a text: shows the localised text of `key` (optionally in upper case) whenever the object
// is enabled, so a panel shows the current language each time it opens.
#include <string>

#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class LocalizedLabel : public engine::Component {
    ENGINE_COMPONENT(LocalizedLabel)
  public:
    std::string key;
    bool upperCase = false;

    void Refresh();
    void Reflect(engine::FieldVisitor& v) override {
        v.Field("key", key);
        v.Field("upperCase", upperCase);
    }

  protected:
    void OnEnable() override { Refresh(); }
};

}  // namespace tilehop
