#pragma once
// The level sections of the older daily builder (DailyChallengeBuilder), by difficulty: level
// resource names set in the component's template. One per scene.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class SectionDatabase : public engine::Component {
    ENGINE_COMPONENT(SectionDatabase)

  public:
    std::vector<std::string> easySections;
    std::vector<std::string> mediumSections;
    std::vector<std::string> hardSections;

    // The component made last; else the first one in the loaded scenes (kept). Null when none.
    static SectionDatabase* Instance();

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("easySections", easySections);
        v.Field("mediumSections", mediumSections);
        v.Field("hardSections", hardSections);
    }

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

  private:
    static inline engine::Handle<SectionDatabase> instance;
};

}  // namespace tilehop
