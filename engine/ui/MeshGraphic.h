#pragma once
// A mesh drawn inside a canvas: the mesh of the MeshFilter on the same object, fitted to the
// element's rect (mesh x, y of -0.5..0.5 cover the rect, 0 is its centre; z is ignored) and
// drawn with the graphic's `material` and its colour. The mesh's colours (when it has them)
// multiply the colour; its uv channels 0-3 reach the material's shader.
//
// Headless it is a draw record of kind "Mesh" (one quad's worth, its screen bounds) and a
// batch of its own that carries the mesh, the material and the mesh-to-pixels matrix
// (UiBatch::mesh, ::model). The window draws it with the material's shader: "UI/Ripple"
// (rings from uv channels 1-3, see engine/sdl/UiMeshGlRenderer.h), anything else as the
// interface shader does (texture "_MainTex" × "_Color" × colour).
#include "engine/render/MeshFilter.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MeshGraphic : public Graphic {
    ENGINE_COMPONENT(MeshGraphic)
  public:
    MeshGraphic() { raycastTarget = false; }

    void Populate(IUiMeshSink& sink, const Rect& rect) override;
    const char* DrawKind() const override { return "Mesh"; }

  private:
    Handle<MeshFilter> filter_;
};

}  // namespace engine
