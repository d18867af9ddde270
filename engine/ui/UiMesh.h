#pragma once
// What a graphic emits when it is drawn: quads in its own local space (the RectTransform's
// rect around the pivot), each with uv, a colour and the texture it samples (nullptr:
// plain colour), or a mesh (MeshGraphic). The draw collection transforms them to screen
// pixels and batches them.
#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Mesh;
class Texture;
struct Rect;

struct UiQuadCorners {
    // Lower left, upper left, upper right, lower right.
    Vector2 position[4];
    Vector2 uv[4];
};

class IUiMeshSink {
  public:
    virtual ~IUiMeshSink() = default;
    virtual void AddQuad(const UiQuadCorners& quad, const Color& color, const std::shared_ptr<Texture>& texture) = 0;
    // An axis-aligned quad: (x0, y0)-(x1, y1) with uv (u0, v0)-(u1, v1).
    void AddRect(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color,
                 const std::shared_ptr<Texture>& texture) {
        UiQuadCorners q{{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}, {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}}};
        AddQuad(q, color, texture);
    }
    // A mesh fitted to the rect (mesh x, y of -0.5..0.5 cover it), drawn with the graphic's
    // material (MeshGraphic.h); meshBounds are its vertices' x, y bounds in mesh units;
    // texture, when set, is sampled in place of the material's "_MainTex". Sinks that draw
    // only quads ignore it.
    virtual void AddMesh(const std::shared_ptr<Mesh>& /*mesh*/, const Rect& /*rect*/, const Rect& /*meshBounds*/,
                         const Color& /*color*/, const std::shared_ptr<Texture>& /*texture*/) {}
    void AddMesh(const std::shared_ptr<Mesh>& mesh, const Rect& rect, const Rect& meshBounds, const Color& color) {
        static const std::shared_ptr<Texture> none;
        AddMesh(mesh, rect, meshBounds, color, none);
    }
};

}  // namespace engine
