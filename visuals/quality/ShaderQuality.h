#pragma once
// Four global shader keywords ("QUALITY_ULTRAHIGH", "QUALITY_HIGH", "QUALITY_MID",
// "QUALITY_LOW") that no preset drives. Every frame: it takes the main camera (and its bloom)
// once there is one; when quallityType differs from the level it last set, exactly the
// keyword of the new level is switched on. It starts at ultraHigh, so a component set to
// ultraHigh from the start sets no keyword. Parse and ToggleBloom serve interface events.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "visuals/quality/IBloomSwitch.h"

namespace tilehop {

enum class TypeShaderQuallity : int32_t {
    ultraHigh = 0,
    high = 1,
    medium = 2,
    low = 3,
};

inline constexpr std::array<engine::EnumName<TypeShaderQuallity>, 4> kTypeShaderQuallityNames{{
    {TypeShaderQuallity::ultraHigh, "ultraHigh"},
    {TypeShaderQuallity::high, "high"},
    {TypeShaderQuallity::medium, "medium"},
    {TypeShaderQuallity::low, "low"},
}};

ENGINE_ENUM_TABLE(TypeShaderQuallity, kTypeShaderQuallityNames)

class ShaderQuality : public engine::Component {
    ENGINE_COMPONENT(ShaderQuality)

  public:
    TypeShaderQuallity quallityType = TypeShaderQuallity::ultraHigh;
    TypeShaderQuallity currQuallityType = TypeShaderQuallity::ultraHigh;
    engine::Handle<engine::Camera> cam;
    engine::Handle<IBloomSwitch> bloom;

    // quallityType = the level of that name; another text is logged as an error.
    void Parse(std::string_view text);
    // The camera bloom on or off (nothing without one).
    void ToggleBloom(bool value);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Update() override;
};

}  // namespace tilehop
