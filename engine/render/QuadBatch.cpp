/*
 * Appends four corners per quad to one flat array and notes in runs_ which stretch of it uses
 * which texture.
 */
#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::Add(const std::shared_ptr<Texture>& texture, const TexturedQuad& quad, const Color& color) {
    Add(texture, quad, color, 0.0f, 0.0f);
}

void QuadBatch::Add(const std::shared_ptr<Texture>& texture, const TexturedQuad& q, const Color& c, float dx,
                    float dy) {
    // Has to be read before the vertices are added, since QuadCount() is computed from their
    // number.
    const auto index = static_cast<uint32_t>(QuadCount());
    // Only the last run is compared, which keeps the draw order: textures A, B, A make three runs.
    if (runs_.empty() || runs_.back().texture != texture) runs_.push_back({texture, index, 0});
    ++runs_.back().quadCount;
    const float x0 = q.position.x + dx, y0 = q.position.y + dy, x1 = q.position.z + dx, y1 = q.position.w + dy;
    const float corners[4][4] = {
        {x0, y0, q.uv.x, q.uv.y}, {x1, y0, q.uv.z, q.uv.y}, {x1, y1, q.uv.z, q.uv.w}, {x0, y1, q.uv.x, q.uv.w}};
    for (const auto& v : corners) vertices_.insert(vertices_.end(), {v[0], v[1], v[2], v[3], c.r, c.g, c.b, c.a});
}

void QuadBatch::Clear() {
    runs_.clear();  // capacity is kept
    vertices_.clear();
}

}  // namespace engine
