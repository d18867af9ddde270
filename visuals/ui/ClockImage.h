#pragma once
// An image whose quad carries extra per-corner data for the clock shader ("UI/Clock"):
// each corner has its own depth (5, 3, 1, 8 from the lower left, clockwise) and a second
// texture coordinate walking the unit square ((0, 0), (1, 0), (1, 1), (0, 1)). The quad is
// the simple image's: the sprite's padding (none for our sprites) cut from the rect, fitted
// to the sprite's aspect ratio around the pivot when preserveAspect is on, sampled over the
// sprite's texture rectangle, all four corners in the image's colour.
//
// It is drawn as an interface mesh of its own (engine/ui/MeshGraphic.h's path) with the
// graphic's material; the window's "UI/Clock" program reads the second coordinate and the
// depth (engine/sdl/UiMeshGlRenderer.h).
#include <array>
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"

namespace engine {
class Mesh;
}

namespace tilehop {

struct ClockQuad {
    std::array<engine::Vector3, 4> position;
    std::array<engine::Vector2, 4> uv;
    std::array<engine::Vector2, 4> uv2;
    engine::Color color;
    static constexpr std::array<uint32_t, 6> kTriangles{0, 1, 2, 2, 3, 0};
};

class ClockImage : public engine::Image {
    ENGINE_COMPONENT(ClockImage)
  public:
    ClockImage();
    ~ClockImage() override;

    // The quad for a rect (local units) and pivot: the rule above; without a sprite the uv
    // are all zero and no aspect fit happens.
    static ClockQuad BuildQuad(const engine::Rect& rect, engine::Vector2 pivot, const engine::Sprite* sprite,
                               bool preserveAspect, const engine::Color& color);

    void Populate(engine::IUiMeshSink& sink, const engine::Rect& rect) override;
    const char* DrawKind() const override { return "ClockImage"; }
    // The mesh of the last Populate (four vertices, two triangles).
    const std::shared_ptr<engine::Mesh>& QuadMesh() const { return mesh_; }

  private:
    std::shared_ptr<engine::Mesh> mesh_;
    std::array<engine::Color, 4> colors_{};
};

}  // namespace tilehop
