#pragma once
// Collects what a frame draws. The backend calls Render(world) once per frame (after
// LateUpdate): every active and enabled camera of the world, in order of depth, draws the
// active and enabled MeshRenderers whose object layer is in its culling mask. Each renderer
// gives one draw per sub-mesh of its MeshFilter's mesh that has indices and a material in
// the matching slot. Within a camera, draws are ordered by material render queue, then by
// the order in which the renderers became active. There is no frustum culling.
//
// The draw log of the frame lists (camera, target, mesh, material, sub-mesh, model matrix);
// tests read it, and a windowed backend draws from it. After each camera, the camera's own
// components implementing IPostRenderReceiver are called, then every active component
// implementing IRenderObjectReceiver; draws they make with DrawMeshNow join the log. Then
// the camera's image effects run (IImageEffect, RenderReceivers.h): with any, the camera's
// draws above went into an off-screen source texture of the camera's size, which the chain
// turns into the camera's real target. Last, the camera's onAfterRender event is raised.
//
// Blits (Graphics::Blit) and clears (Graphics::Clear) are logged beside the draws: the blit
// log holds (camera, source, destination, material, pass, a snapshot of the material's
// properties taken at the call, with "_MainTex" = the source). Immediate draws keep such a
// snapshot too, so a material changed between two draws shows each draw its own values.
// Commands() is the frame's order of camera starts, draws, blits and clears, which a window
// backend replays. What is recorded outside Render (a camera rendered by hand in Update, a
// blit from a component's Update) is kept for that frame's Render and replayed before it;
// a frame without a Render drops it at the next recording.
//
// The newest live RenderWorld is the current one (Camera::Render and Graphics draw into it).
// In a steady frame the collector does not allocate (its buffers, snapshots and
// intermediate textures are kept).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;
class Component;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Texture;
class World;

struct DrawCall {
    int64_t frame = 0;
    Handle<Camera> camera;
    const Texture* target = nullptr;         // where it draws (nullptr: the screen)
    std::shared_ptr<Texture> targetTexture;  // the same, held (null for the screen)
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int subMesh = 0;
    int pass = -1;  // -1: every pass (renderers); n: an immediate draw's pass
    Matrix4x4 model;
    Handle<MeshRenderer> renderer;  // null for immediate draws
    int layer = 0;
    // Immediate draws: the material's properties when the draw was made.
    const Material* properties = nullptr;
    const Material& Properties() const;
};

struct BlitCall {
    int64_t frame = 0;
    Handle<Camera> camera;  // the camera being drawn, null outside one
    std::shared_ptr<Texture> source;
    std::shared_ptr<Texture> destination;  // nullptr: the screen
    std::shared_ptr<Material> material;    // nullptr: a plain copy
    int pass = -1;                         // -1 without a material: a plain copy
    const Material* properties = nullptr;  // snapshot at the call; null without a material
};

struct ClearCall {
    int64_t frame = 0;
    Handle<Camera> camera;
    std::shared_ptr<Texture> target;  // nullptr: the screen
    bool depth = true, color = true;
    Color colorValue;
    float depthValue = 1.0f;
};

struct CameraPass {
    Handle<Camera> camera;
    size_t firstDraw = 0;
    size_t drawCount = 0;
    // Where the camera's own draws go: its target texture, the image effects' source, or
    // nullptr for the screen.
    std::shared_ptr<Texture> target;
};

struct FrameCommand {
    enum class Kind { Camera, Draw, Blit, Clear };
    Kind kind;
    uint32_t index;  // into Passes(), Draws(), Blits() or Clears()
};

class RenderWorld {
  public:
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    static RenderWorld* Current();

    // A new frame: clears the log (keeping what this frame recorded before), then draws
    // every camera of the world.
    void Render(World& world);
    // Appends one camera's draws to the current log.
    void RenderCamera(Camera& camera);
    // An immediate draw of a mesh with a material pass into the active render target.
    void DrawMeshNow(std::shared_ptr<Mesh> mesh, const Matrix4x4& model, std::shared_ptr<Material> material,
                     int pass = 0);
    void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& destination,
              const std::shared_ptr<Material>& material, int pass);
    void ClearTarget(const std::shared_ptr<Texture>& target, bool depth, bool color, const Color& colorValue,
                     float depthValue);

    const std::vector<DrawCall>& Draws() const { return draws_; }
    const std::vector<CameraPass>& Passes() const { return passes_; }
    const std::vector<BlitCall>& Blits() const { return blits_; }
    const std::vector<ClearCall>& Clears() const { return clears_; }
    const std::vector<FrameCommand>& Commands() const { return commands_; }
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
    struct Temporary {
        std::shared_ptr<RenderTexture> texture;
        uint64_t takenIn = 0;  // the recording it belongs to
    };
    void Collect(Camera& camera, const std::shared_ptr<Texture>& target);
    void RunImageEffects(Camera& camera, const std::shared_ptr<RenderTexture>& source);
    void BeginOutsideRecording();
    Material* Snapshot(const Material& material);
    std::shared_ptr<RenderTexture> TakeTemporary(int width, int height, int depth);
    void AddCommand(FrameCommand::Kind kind, size_t index);

    std::vector<DrawCall> draws_;
    std::vector<CameraPass> passes_;
    std::vector<BlitCall> blits_;
    std::vector<ClearCall> clears_;
    std::vector<FrameCommand> commands_;
    std::vector<std::unique_ptr<Material>> snapshots_;
    size_t snapshotsUsed_ = 0;
    std::vector<Temporary> temporaries_;
    std::vector<Handle<Component>> effects_;
    std::vector<Camera*> cameras_;
    std::vector<Candidate> candidates_;
    Camera* currentCamera_ = nullptr;
    World* world_ = nullptr;
    int64_t frame_ = 0;
    int64_t framesRendered_ = 0;
    uint64_t recording_ = 1;      // bumped by every Clear
    int64_t recordedFrame_ = -1;  // the frame the log belongs to
    bool inRender_ = false;
    bool recordedOutside_ = false;  // something was recorded outside Render this frame
    RenderWorld* previous_ = nullptr;
};

}  // namespace engine
