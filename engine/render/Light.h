#pragma once
// A light. The game uses one directional light: its direction is the transform's forward.
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"

namespace engine {

template <class T>
class ActiveList;
class World;

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
    ENGINE_COMPONENT(Light)
  public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    // The direction the light travels (world space).
    Vector3 Direction() const;
    // The first active and enabled directional light of a world (default: the current one).
    static Light* MainDirectional(const World* world = nullptr);

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ActiveList<Light>;
    int activeListIndex_ = -1;
};

ENGINE_ENUM_NAMES(LightType, {"Spot", 0}, {"Directional", 1}, {"Point", 2})

}  // namespace engine
