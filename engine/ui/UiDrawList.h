#pragma once
// The interface part of a frame: every visible graphic of every root canvas (in Canvas
// draw order, hierarchy order within a canvas; a nested canvas with overrideSorting is a
// canvas of the list on its own, its subtree left out of the outer one), then the
// immediate-mode GUI (Gui.h), collected into screen-space quads and batched. The batches of
// one canvas are contiguous (CanvasBatches).
//
//   engine::UiDrawList ui;                                  // headless: in the render hook
//   runner.Backend().SetRenderHook([&](World& w) { ui.Collect(w); });
//   ui.Records()   one record per drawn graphic (object, kind, screen rect, colour, texture,
//                  text, clip), in draw order;
//   ui.Batches()   the draw calls: one per run of quads sharing canvas, texture, material
//                  and clip rect; ui.Vertices() holds their quads (4 vertices each, batch
//                  after batch). A mesh graphic (MeshGraphic.h) is a batch of its own that
//                  carries its mesh and matrix instead of quads.
// The window backend collects with its own UiDrawList and draws each canvas's batches, one
// call each, in its place among the 3D cameras (FramePasses.h, engine/sdl/UiGlRenderer.h).
//
// Batching: a quad joins the latest batch with its key when it overlaps no quad of the
// batches after that one (looking back at most kLookback batches of its canvas), so
// alternating image and text elements that do not overlap still share draws; the drawn
// picture is the same as in plain hierarchy order.
//
// Positions are screen pixels from the bottom left; a quad is kept when its colour's alpha
// (× CanvasGroup alphas) is above 0 and it is not wholly outside its clip rect. Buffers
// keep their capacity, so a steady frame does not allocate.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class Graphic;
class Material;
class Mesh;
class RectTransform;
class Texture;
class Transform;
class World;

struct UiVertex {
    float x, y;  // pixels
    float u, v;
    uint8_t r, g, b, a;
};

struct UiBatch {
    int canvas = 0;                    // index into Canvases(); Canvases().size() for the immediate-mode GUI
    std::shared_ptr<Texture> texture;  // nullptr: plain colour
    const Material* material = nullptr;
    bool clipped = false;
    Rect clip;  // pixels, when clipped
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    Rect bounds;  // of its quads, pixels
    // A mesh graphic's batch (no quads): its mesh, drawn with `material` and `color`, and the
    // matrix from mesh space to pixels; `texture`, when set, replaces the material's "_MainTex".
    std::shared_ptr<Mesh> mesh;
    Matrix4x4 model;
    Color color;
};

struct UiDrawRecord {
    ObjectId object;        // the graphic (or the component that drew immediately)
    const char* kind = "";  // "Image", "RawImage", "Text", "Mesh", "GuiTexture"
    int canvas = 0;
    Rect screenRect;  // bounds of its quads, pixels
    Color color;      // its drawn colour (CanvasGroup alpha applied)
    const Texture* texture = nullptr;
    std::string text;    // the shown text of a Text
    uint32_t quads = 0;  // quads it produced (0: nothing visible; a drawn mesh counts one)
    bool clipped = false;
    Rect clip;
};

class UiDrawList final : private IUiMeshSink {
  public:
    static constexpr int kLookback = 16;

    UiDrawList();
    ~UiDrawList() override;
    UiDrawList(const UiDrawList&) = delete;
    UiDrawList& operator=(const UiDrawList&) = delete;

    // A new frame: clears the lists, then collects every canvas of the world and the
    // immediate-mode GUI.
    void Collect(World& world);

    std::span<const UiDrawRecord> Records() const { return {records_.data(), recordCount_}; }
    const std::vector<UiBatch>& Batches() const { return batches_; }
    std::span<const UiVertex> Vertices() const { return {vertices_.data(), quadCount_ * 4}; }
    const std::vector<Canvas*>& Canvases() const { return canvases_; }
    // The batches of canvas `index` (Canvases().size(): the immediate-mode GUI's).
    std::span<const UiBatch> CanvasBatches(size_t index) const;
    size_t QuadCount() const { return quadCount_; }
    int64_t Frames() const { return frames_; }
    // The first record of an object this frame, or nullptr.
    const UiDrawRecord* Find(ObjectId object) const;

    // The list that is collecting right now (for Gui::DrawTexture), or nullptr.
    static UiDrawList* Collecting();
    // Immediate-mode quad in pixels (Gui.h).
    void AddImmediate(const Rect& pixels, const std::shared_ptr<Texture>& texture, const Color& color, ObjectId by);

  private:
    struct Quad {
        Vector2 p[4];
        Vector2 uv[4];
        uint8_t rgba[4];
        uint32_t batch;
    };
    void VisitCanvas(Canvas& canvas, int index);
    // Walks a root canvas's tree for the canvas being collected (unit_): the graphics inside
    // it are drawn, the path down to a nested one only read for its placement.
    void Visit(Transform* t, const Matrix4x4& parentMatrix, bool isRoot, float alpha, Rect clip, bool clipped,
               const RectTransform* parentRt, bool inside);
    void AddQuad(const UiQuadCorners& quad, const Color& color, const std::shared_ptr<Texture>& texture) override;
    void AddMesh(const std::shared_ptr<Mesh>& mesh, const Rect& rect, const Rect& meshBounds, const Color& color,
                 const std::shared_ptr<Texture>& texture) override;
    // A batch at the end with the current canvas, material and clip.
    UiBatch& NewBatch(const Rect& bounds);
    UiDrawRecord& NewRecord();
    void Finish();

    std::vector<Canvas*> canvases_;
    std::vector<UiDrawRecord> records_;
    size_t recordCount_ = 0;
    std::vector<Quad> quads_;
    size_t quadCount_ = 0;
    std::vector<UiBatch> batches_;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> cursor_;
    int64_t frames_ = 0;

    // The graphic being drawn.
    Matrix4x4 matrix_;
    float alpha_ = 1.0f;
    bool clipped_ = false;
    Rect clip_;
    int canvas_ = 0;
    const Transform* unit_ = nullptr;
    const Material* material_ = nullptr;
    UiDrawRecord* record_ = nullptr;
    UiDrawList* previous_ = nullptr;
};

}  // namespace engine
