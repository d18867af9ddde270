#pragma once
// A polyline drawn as a flat ribbon that faces each camera.
//   positions      the points, in world space (useWorldSpace) or local to the object;
//   startWidth / endWidth  the ribbon's width at the first and the last point, linear between;
//   color          tints the material's "_Color" (white without one) in the line's own
//                  copy of the material;
//   material       the material drawn with; none: an unlit one.
// onlyForCamera, when set, limits the line to that one camera (a drawer that draws for its
// own camera only); other cameras then skip it whatever their culling mask.
// SetPositionCount keeps the points it has and adds new ones at (0, 0, 0). A line of fewer
// than two points draws nothing. The ribbon is built by the render collector for each camera
// that sees the object's layer, after the camera's renderers, into one mesh the line owns and
// reuses (no allocation once its buffers have grown), and both of its faces are drawn.
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/ActiveList.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class RenderWorld;

class LineRenderer : public Component {
    ENGINE_COMPONENT(LineRenderer)
  public:
    static constexpr const char* kDefaultShader = "Unlit/Line";

    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    AssetRef<Material> material;
    Handle<Camera> onlyForCamera;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);
    // An index outside [0, PositionCount()) is logged and ignored (GetPosition: (0, 0, 0)).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& Positions() const { return positions_; }
    // The point in world space.
    Vector3 WorldPosition(int index) const;

    // The ribbon last built (null before the first draw).
    const Mesh* RibbonMesh() const { return mesh_.get(); }

    // Adds the ribbon as the camera sees it to the frame (the render collector calls it for
    // the cameras that see the object's layer).
    void DrawFor(Camera& camera, RenderWorld& frame);
    void Reflect(FieldVisitor& v) override;

  protected:
    void OnEnable() override { ActiveList<LineRenderer>::Add(this); }
    void OnDisable() override { ActiveList<LineRenderer>::Remove(this); }
    void OnDestroy() override { ActiveList<LineRenderer>::Remove(this); }

  private:
    friend class ActiveList<LineRenderer>;
    int activeListIndex_ = -1;
    void BuildRibbon(const Vector3& eye);
    const std::shared_ptr<Material>& DrawMaterial();

    std::vector<Vector3> positions_;
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> drawMaterial_;
    const Material* drawSource_ = nullptr;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uvs_;
    std::vector<uint32_t> indices_;
};

}  // namespace engine
