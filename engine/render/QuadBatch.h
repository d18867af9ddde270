#pragma once
// Screen-space textured quads collected in draw order, grouped into runs of consecutive quads
// that share a texture: a backend draws each run with one call. Positions are pixels from the
// bottom left of the screen; every quad carries its colour (multiplied with the texture). A
// texture without pixels, or none, draws the colour alone.
//
// Clear() keeps the buffers, so a steady frame that adds as many quads as before allocates
// nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

class QuadBatch {
  public:
    static constexpr int kFloatsPerVertex = 8;  // x, y, u, v, r, g, b, a

    struct Run {
        std::shared_ptr<Texture> texture;
        uint32_t firstQuad = 0;
        uint32_t quadCount = 0;
    };

    void Add(const std::shared_ptr<Texture>& texture, const TexturedQuad& quad, const Color& color);
    // Adds a quad moved by (dx, dy).
    void Add(const std::shared_ptr<Texture>& texture, const TexturedQuad& quad, const Color& color, float dx, float dy);
    void Clear();

    size_t QuadCount() const { return vertices_.size() / (4 * kFloatsPerVertex); }
    const std::vector<Run>& Runs() const { return runs_; }
    // Four vertices per quad: lower left, lower right, upper right, upper left.
    const std::vector<float>& Vertices() const { return vertices_; }

  private:
    std::vector<Run> runs_;
    std::vector<float> vertices_;
};

}  // namespace engine
