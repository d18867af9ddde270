#pragma once
// Collects what a frame draws. The backend calls Render(world) once per frame (after
// LateUpdate): every active and enabled camera of the world, in order of depth, draws the
// active and enabled MeshRenderers whose object layer is in its culling mask. Each renderer
// gives one draw per sub-mesh of its MeshFilter's mesh that has indices and a material in
// the matching slot. Within a camera, draws are ordered by material render queue, then by
// the order in which the renderers became active. There is no frustum culling. Then the
// camera's line renderers and particle systems add their meshes (immediate draws, built for
// that camera).
//
// The draw log of the frame lists (camera, target, mesh, material, sub-mesh, model matrix);
// tests read it, and a windowed backend draws from it. After each camera, the camera's own
// components implementing IPostRenderReceiver are called, then every active component
// implementing IRenderObjectReceiver; draws they make with DrawMeshNow join the log.
//
// The newest live RenderWorld is the current one (Camera::Render draws into it).
// In a steady frame the collector does not allocate (its buffers keep their capacity).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Texture;
class World;

struct DrawCall {
    int64_t frame = 0;
    Handle<Camera> camera;
    const Texture* target = nullptr;  // the camera's target texture, nullptr for the screen
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int subMesh = 0;
    int pass = -1;  // -1: every pass (renderers); n: an immediate draw's pass
    Matrix4x4 model;
    Handle<MeshRenderer> renderer;  // null for immediate draws
    int layer = 0;
};

struct CameraPass {
    Handle<Camera> camera;
    size_t firstDraw = 0;
    size_t drawCount = 0;
};

class RenderWorld {
  public:
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    static RenderWorld* Current();

    // A new frame: clears the log, then draws every camera of the world.
    void Render(World& world);
    // Appends one camera's draws to the current log.
    void RenderCamera(Camera& camera);
    // An immediate draw of a mesh with a material pass (from a render callback).
    void DrawMeshNow(std::shared_ptr<Mesh> mesh, const Matrix4x4& model, std::shared_ptr<Material> material,
                     int pass = 0);

    const std::vector<DrawCall>& Draws() const { return draws_; }
    const std::vector<CameraPass>& Passes() const { return passes_; }
    size_t DrawCallCount() const { return draws_.size(); }
    int64_t FrameNumber() const { return frame_; }
    int64_t FramesRendered() const { return framesRendered_; }
    void Clear();

  private:
    struct Candidate {
        int queue;
        uint32_t order;
        MeshRenderer* renderer;
    };
    void Collect(Camera& camera);
    // Lines and particle systems build their meshes for the camera and draw them at once.
    void CollectLinesAndParticles(Camera& camera);

    std::vector<DrawCall> draws_;
    std::vector<CameraPass> passes_;
    std::vector<Camera*> cameras_;
    std::vector<Candidate> candidates_;
    Camera* currentCamera_ = nullptr;
    World* world_ = nullptr;
    int64_t frame_ = 0;
    int64_t framesRendered_ = 0;
    RenderWorld* previous_ = nullptr;
};

}  // namespace engine
