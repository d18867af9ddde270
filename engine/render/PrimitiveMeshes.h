#pragma once
// Meshes generated in code, each a new mesh named after its kind, with vertices, unit normals,
// uv channel 0 and one sub-mesh; triangles clockwise seen from outside (see Mesh.h).
//   Cube      1 × 1 × 1, centred on the origin, 24 vertices (flat faces).
//   Cylinder  radius 0.5, height 1 along y, centred; smooth side, flat caps.
//   Sphere    radius 0.5, centred; `segments` around, `rings` from pole to pole.
//   Spike     four-sided pyramid: 1 × 1 base at y = -0.5, apex at (0, 0.5, 0); flat faces.
//   Quad      1 × 1 in the xy plane, centred, facing -z (towards a camera looking along +z).
//   Plane     1 × 1 in the xz plane, centred, facing +y, split into segments × segments cells.
// Templates name them "Builtin/Cube" and so on.
#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

class PrimitiveMeshes {
  public:
    static std::shared_ptr<Mesh> Cube();
    static std::shared_ptr<Mesh> Cylinder(int segments = 24);
    static std::shared_ptr<Mesh> Sphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Spike();
    static std::shared_ptr<Mesh> Quad();
    static std::shared_ptr<Mesh> Plane(int segments = 1);
    // One of the names above, or nullptr.
    static std::shared_ptr<Mesh> ByName(std::string_view name);
};

}  // namespace engine
