#pragma once
// The ripple of a tap: one quad whose texture-coordinate channels 1-3 each carry a ring as
// (x offset, y offset, radius) in all four vertices, drawn by the material's shader from the
// rings, "_Color" and "_MyTime" (0 to 1 over one second of game time). A new tap restarts it
// with three new rings. Needs a MeshFilter on its object and what draws it: in the HUD's
// canvas an interface mesh graphic (engine::MeshGraphic) holding the material, else a
// MeshRenderer. One per scene. When destroyed it leaves the shared material white at time 0.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class TapIndicatorImage : public engine::Component {
    ENGINE_COMPONENT(TapIndicatorImage)
  public:
    float radiusRangeMin = 0.5f;
    float radiusRangeMax = 0.5f;
    float offsetRange = 0.2f;
    // The window's ring shader, for a material made when the object has none.
    static constexpr const char* kRippleShader = "UI/Ripple";

    // The stored instance, else the first one found in the loaded scenes (also inactive).
    static TapIndicatorImage* Instance();

    void PlayAnim(bool v);
    void Show();
    // The ripple's time now (what "_MyTime" holds) and whether it runs.
    float MyTime() const;
    bool Running() const { return running; }
    const std::shared_ptr<engine::Material>& Material() const { return mat; }
    const std::vector<engine::Vector3>& Ring(int channel) const { return data[static_cast<size_t>(channel - 1)]; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine RunTime();

    engine::Handle<engine::MeshFilter> filter;
    std::shared_ptr<engine::Material> mat;
    // uv1 ... uv5; only the first three are filled.
    std::vector<engine::Vector3> data[5];
    int idMyTime = 0;
    int idColor = 0;
    engine::RoutineHandle c{};
    bool running = false;
    static inline engine::Handle<TapIndicatorImage> instance;
};

}  // namespace tilehop
