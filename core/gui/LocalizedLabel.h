#pragma once
// On a text: shows the localised text of `key` (optionally in upper case) in the current
// language's font whenever the object is enabled, and again at every language change while it
// is enabled, so every shown label follows the language at once.
#include <string>

#include "engine/core/Event.h"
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
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

  private:
    engine::EventToken languageToken_{};
};

}  // namespace tilehop
