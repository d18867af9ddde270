#pragma once
// Draws a collected frame (RenderWorld's cameras and draw calls) with OpenGL 3.3 core.
// Internal to the window backend: include only from engine/sdl sources.
//
// The frame's commands in their recorded order (RenderWorld::Commands()). A camera start
// binds the camera's target (the screen with the camera's pixel rect, its target texture, or
// the image effects' source, whole), clears what its flags ask for (Skybox clears like
// SolidColor: there is no sky) and sets its view and projection; its draws follow. Blits,
// clears and screen-space immediate draws ("Ostrel/..." shaders) go to their own targets
// through GlImagePasses (render textures are framebuffers there).
//
// Shaders, chosen by the material's shader name:
//   contains "Glow" or "Additive"  additive: colour × texture × alpha added to the frame
//                                  (src alpha, one), depth tested, no depth writes, both faces,
//                                  faded out by the camera fog;
//   contains "Unlit"               the lit shader without lighting;
//   anything else (and no shader)  lit: "_Color" × "_MainTex" (scale/offset applied) ×
//                                  (ambient "_Ambient" + the main directional light), then
//                                  linear fog from "FogCamStart"/"FogCamEnd" towards
//                                  "FogCamColor" on the eye depth;
//   exactly "Tarsk/Blob_Matrix"      the deforming body: the lit shader's inputs plus the
//                                  body's matrix, foot and swell, with soft light, a
//                                  highlight and a rim (GlBodyProgram.h).
// A material without "_Color" draws white; "_Ambient" unset counts as (0.2, 0.2, 0.2); a scene
// without a directional light, or a mesh without normals, is drawn unlit. Fog is on while
// "FogCamEnd" > "FogCamStart". Non-additive materials in the transparent queue (>= 3000)
// are alpha blended without depth writes.
//
// Front faces are clockwise in the world. The view matrix mirrors z into GL's eye space, and
// a camera's picture keeps the world's winding, so the front face is GL_CW (GL_CCW for a
// model matrix with a negative determinant); back faces are culled.
//
// The curved-world bend of the lit and additive shaders, from the global floats: beyond the
// eye distance "_ZOn" a vertex drops by "_YCor" and moves sideways by "_XScale" times the
// square of the distance past it (all 0: no bend; culling ignores the bend).
//
// Meshes are uploaded once per Mesh::Version() (one vertex buffer with position, normal,
// uv and colour, one 32-bit index buffer holding every sub-mesh); a change of the triangle lists alone
// (Mesh::VertexVersion() unchanged) re-uploads only the index buffer, into its storage when
// the size is the same. Trailing empty triangles of a list (one vertex three times, the
// padding of merged meshes) are not drawn, and a list of nothing else draws nothing.
// A draw is skipped when its mesh's box lies outside the camera's view. A long list (two or
// more blocks of 3,072 indices: merged meshes) is also boxed block by block at upload, and its
// draw covers only the blocks from the first to the last one in view (one call; none in view:
// skipped), so a chunk reaching far past the view costs only its part in view.
// Textures with pixels are uploaded once per Texture::Version().
//
// Dynamic batching (GlDynamicBatcher.h, on unless SetDynamicBatching(false)): neighbouring
// draws of small meshes with the same state but their colour share one streamed draw; a draw
// nothing joins is drawn from its own buffers as before. Stats().batchedDraws counts the
// draws that went into shared ones.
//
// Depth offset: a material's floats "_OffsetFactor" and "_OffsetUnits" set the polygon offset
// of its draws (positive pushes away from the camera); without them additive and transparent
// draws are pulled slightly towards the camera (factor -1, units -2) so a decal lying on a
// surface never fights it for depth, and opaque draws have none. Buffers of meshes and textures that no longer exist
// are released every few hundred frames.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Bounds.h"
#include "engine/sdl/GlBodyProgram.h"
#include "engine/sdl/GlFunctions.h"
#include "engine/sdl/RenderStats.h"

namespace engine {

class Camera;
struct DrawCall;
class GlDynamicBatcher;
class GlImagePasses;
class Material;
class Mesh;
class RenderWorld;
class Texture;
class World;

class GlRenderer {
  public:
    explicit GlRenderer(const GlFunctions& gl);
    ~GlRenderer();  // the context must still be current
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the programs; false (logged) on failure.
    bool Init();

    // Draws the frame into the bound framebuffer of width × height pixels.
    void Draw(const RenderWorld& frame, World& world, int width, int height);
    // The same in parts, so that other passes (the interface's canvases) can be drawn between
    // cameras: BeginFrame (frame-wide state, the framebuffer bound now is the screen), then
    // DrawCommands for runs of frame.Commands() in order, Resume after anything else drew in
    // between, and EndFrame.
    void BeginFrame(World& world, int width, int height);
    void DrawCommands(const RenderWorld& frame, size_t first, size_t count);
    void Resume();
    void EndFrame();

    // The GL texture of an engine texture (uploaded again when its Version() changed); 0
    // for a texture without pixels.
    GLuint TextureFor(const std::shared_ptr<Texture>& texture);
    // Compiles and links a program; 0 (logged) on failure.
    static GLuint LinkProgram(const GlFunctions& gl, const char* vertex, const char* fragment, const char* name);

    void SetDynamicBatching(bool on) { dynamicBatching_ = on; }
    bool DynamicBatching() const { return dynamicBatching_; }

    RenderStats& Stats() { return stats_; }
    const RenderStats& Stats() const { return stats_; }

    enum class ShaderKind { Lit, Unlit, Additive, Body };
    static ShaderKind KindOf(const Material& material);

  private:
    struct IndexBlock {
        size_t first = 0, count = 0;
        Bounds box;
    };
    struct MeshEntry {
        std::weak_ptr<Mesh> owner;
        uint64_t version = ~0ull;
        uint64_t vertexVersion = ~0ull;
        size_t indexBytes = 0;  // size of the index buffer's storage
        GLuint vao = 0, vbo = 0, ibo = 0;
        bool hasNormals = false;
        std::vector<std::pair<size_t, size_t>> subMeshes;  // (first index, count drawn)
        // Long lists in blocks of triangles with their boxes; per sub-mesh (first block, count).
        std::vector<IndexBlock> blocks;
        std::vector<std::pair<size_t, size_t>> subMeshBlocks;
    };
    struct TextureEntry {
        std::weak_ptr<Texture> owner;
        uint64_t version = ~0ull;
        GLuint id = 0;
    };
    struct Program {
        GLuint id = 0;
        GLint model = -1, view = -1, proj = -1, normalMat = -1, texST = -1, color = -1, tex = -1, hasTex = -1, lit = -1,
              ambient = -1, lightDir = -1, lightColor = -1, fog = -1, fogColor = -1, bend = -1, vertexColor = -1;
    };
    // What a mesh draw sets besides its mesh, model matrix and colour.
    struct DrawState {
        const Program* program = nullptr;
        int blendMode = 0;  // 0 opaque, 1 alpha, 2 additive
        float offsetFactor = 0.0f, offsetUnits = 0.0f;
        GLuint texture = 0;
        float texST[4] = {1.0f, 1.0f, 0.0f, 0.0f};
        int lit = 0;
        bool operator==(const DrawState&) const = default;
    };
    // The batch being gathered: its first draw waits until a second one joins it.
    struct PendingBatch {
        const DrawCall* first = nullptr;
        DrawState state;
        Color color;
        size_t count = 0;  // indices of the first draw
        int joined = 0;    // draws in the batcher's stream (0: only the first, not streamed)
    };

    bool BuildProgram(Program& p, const char* vertex, const char* fragment, const char* name);
    // Binds a target (a render texture whole, or the screen with the camera's pixel rect);
    // false when nothing of it is visible.
    bool Bind(const std::shared_ptr<Texture>& target, const Camera* camera);
    void ResetDrawState();
    DrawState StateOf(const DrawCall& dc, const MeshEntry& m, Color& color);
    void Apply(const DrawState& s);
    void DrawMesh(const DrawCall& dc);
    void DrawOne(const DrawCall& dc, const DrawState& s, const Color& c, const MeshEntry& m, size_t first,
                 size_t count);
    // Narrows a sub-mesh's list to the blocks from the first to the last one in view; false
    // when none is.
    bool VisibleBlocks(const MeshEntry& m, int subMesh, const Matrix4x4& model, size_t& first, size_t& count) const;
    void FlushBatch();
    MeshEntry* Upload(const std::shared_ptr<Mesh>& mesh);
    void UploadIndices(MeshEntry& e, const Mesh& mesh);
    void Sweep();

    const GlFunctions& gl_;
    std::unique_ptr<GlImagePasses> images_;
    std::unique_ptr<GlDynamicBatcher> batcher_;
    bool dynamicBatching_ = true;
    PendingBatch pending_;
    bool hasLight_ = false;
    // The replay: screen size and framebuffer, the camera being drawn, the bound target.
    int width_ = 0, height_ = 0;
    GLuint screenFbo_ = 0;
    const Camera* cam_ = nullptr;
    const Texture* boundTarget_ = nullptr;
    const Camera* boundFor_ = nullptr;
    Matrix4x4 viewProj_ = Matrix4x4::Identity();
    // The state last applied within the current target (reset by cameras, blits and
    // screen-space draws).
    const Program* current_ = nullptr;
    int blendMode_ = -1;
    float offsetFactor_ = 0.0f, offsetUnits_ = 0.0f;
    // Lit and additive variants by (texture ? 1 : 0) | (lit ? 2 : 0); additive ones are never lit.
    static constexpr int kVariants = 4;
    Program lit_[kVariants], additive_[kVariants / 2], body_;
    std::array<const Program*, kVariants + kVariants / 2 + 1> AllPrograms() const {
        return {&lit_[0], &lit_[1], &lit_[2], &lit_[3], &additive_[0], &additive_[1], &body_};
    }
    GlBodyProgram bodyUniforms_;
    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    std::vector<float> scratch_;
    std::vector<uint32_t> indexScratch_;
    RenderStats stats_;
    int64_t framesDrawn_ = 0;
    int colorId_, mainTexId_, ambientId_, fogStartId_, fogEndId_, fogColorId_, offsetFactorId_, offsetUnitsId_;
    int bendYId_, bendXId_, bendStartId_;
};

}  // namespace engine
