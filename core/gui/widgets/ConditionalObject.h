#pragma once
// Shows or hides an object by platform and by extra conditions (AdditionalCondition
// components on the same object), when created, before the first frame, on every enabling,
// or only when Check() is called.
#include <vector>

#include "core/util/PlatformTypes.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class ConditionalObject : public engine::Component {
    ENGINE_COMPONENT(ConditionalObject)
  public:
    enum class CheckAtType { Awake = 0, Start = 1, OnEnable = 2, DontCheck = 3 };

    CheckAtType checkAt = CheckAtType::Awake;
    std::vector<PlatformTypes> alwaysEnabledPlatforms;
    std::vector<PlatformTypes> alwaysDisabledPlatforms;
    bool checkForAdditionalConditions = false;
    // The object switched; none: this component's own object.
    engine::Handle<engine::GameObject> activeObject;

    // Decides and applies: the platform lists (disabling wins), then each additional
    // condition in attachment order (the last one that decides wins). Without a decision the
    // object is left as it is.
    void Check();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
};

ENGINE_ENUM_NAMES(PlatformTypes, {"EDITOR", 0}, {"IOS", 8}, {"ANDROID", 11}, {"ANDROID_TV", -100})
ENGINE_ENUM_NAMES(tilehop::ConditionalObject::CheckAtType, {"Awake", 0}, {"Start", 1}, {"OnEnable", 2},
                  {"DontCheck", 3})

}  // namespace tilehop
