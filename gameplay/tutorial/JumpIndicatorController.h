#pragma once
// Spawns the tutorial's jump indicators: a perfect or a miss text one unit above a point,
// turned to read towards the main camera, gone 2.5 s (game time) later. One per scene.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class JumpIndicatorController : public engine::Component {
    ENGINE_COMPONENT(JumpIndicatorController)
  public:
    static constexpr float kLifetime = 2.5f;

    engine::TemplateRef perfectJumpPrefab;
    engine::TemplateRef missJumpPrefab;

    // The stored instance, else the first one found in the loaded scenes.
    static JumpIndicatorController* Instance();

    // The spawned object (null without a template).
    engine::GameObject* SpawnJumpIndicator(const engine::Vector3& textPosition, bool perfect);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string perfectText;
    std::string missText;
    bool textsRead = false;
    static inline engine::Handle<JumpIndicatorController> instance;
};

}  // namespace tilehop
