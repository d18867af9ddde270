/*
 * Turns a world's canvases and immediate-mode GUI into draw batches and vertices, once per
 * Collect. Visit walks a canvas's tree and sets the current matrix, alpha, clip and material
 * before it asks a graphic to Populate; the graphic calls back into AddQuad or AddMesh, which read
 * that state and choose a batch. Finish then copies the quads into the vertex buffer grouped by
 * batch, so vertex ranges are complete only once Collect returns. Records and quads are reused
 * between frames, with counters marking the live part.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalkNode.h"

namespace engine {

namespace {
// The list whose Collect is running. Collect saves the former value in previous_ and puts it back,
// so a collect by another list inside this one returns to the outer list.
UiDrawList* collecting = nullptr;

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Takes the corners in any order and returns the upright box around them, which also covers
// rotated quads.
Rect Bounds(const Vector2 p[4]) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, p[i].x);
        x1 = std::max(x1, p[i].x);
        y0 = std::min(y0, p[i].y);
        y1 = std::max(y1, p[i].y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}
}  // namespace

UiDrawList::UiDrawList() {
    canvases_.reserve(8);
    records_.reserve(64);
    quads_.reserve(256);
    batches_.reserve(32);
}

UiDrawList::~UiDrawList() {
    if (collecting == this) collecting = previous_;
}

UiDrawList* UiDrawList::Collecting() { return collecting; }

const UiDrawRecord* UiDrawList::Find(ObjectId object) const {
    for (const UiDrawRecord& r : Records())
        if (r.object == object) return &r;
    return nullptr;
}

UiDrawRecord& UiDrawList::NewRecord() {
    // Slots from earlier frames are reused, so every field is reset below; clearing the text keeps
    // its capacity. Growing the vector can move the records, so a reference from here holds only
    // until the next NewRecord.
    if (recordCount_ == records_.size()) records_.emplace_back();
    UiDrawRecord& r = records_[recordCount_++];
    r.object = {};
    r.kind = "";
    r.canvas = canvas_;
    r.screenRect = {};
    r.color = {};
    r.texture = nullptr;
    r.text.clear();
    r.quads = 0;
    r.clipped = false;
    r.clip = {};
    return r;
}

void UiDrawList::Collect(World& world) {
    ++frames_;
    recordCount_ = 0;
    quadCount_ = 0;
    for (UiBatch& b : batches_) {
        b.texture.reset();
        b.mesh.reset();
    }
    batches_.clear();
    previous_ = collecting;
    collecting = this;
    Canvas::DrawOrder(canvases_, &world, true);
    for (size_t i = 0; i < canvases_.size(); ++i) VisitCanvas(*canvases_[i], static_cast<int>(i));

    // Immediate-mode GUI over everything.
    canvas_ = static_cast<int>(canvases_.size());
    // The last canvas walk leaves its clip, alpha and material behind; the GUI must not inherit
    // them.
    clipped_ = false;
    alpha_ = 1.0f;
    material_ = nullptr;
    Gui::RunOnGui(world);
    collecting = previous_;
    Finish();
}

// Relies on batches being stored in ascending canvas order. With batches of canvases 0, 0 and 2,
// index 2 yields the third batch and index 1 yields an empty span.
std::span<const UiBatch> UiDrawList::CanvasBatches(size_t index) const {
    size_t first = 0;
    while (first < batches_.size() && static_cast<size_t>(batches_[first].canvas) < index) ++first;
    size_t last = first;
    while (last < batches_.size() && static_cast<size_t>(batches_[last].canvas) == index) ++last;
    return {batches_.data() + first, last - first};
}

void UiDrawList::VisitCanvas(Canvas& canvas, int index) {
    // A nested canvas drawn apart is placed by its root: the walk starts there.
    Canvas& root = canvas.DrawnApart() ? *canvas.RootCanvas() : canvas;
    root.Refresh();
    const Rect area = root.PixelArea();
    const float s = root.ScaleFactor();
    const Vector2 half = root.Size() * 0.5f;
    // Applied right to left: move the origin from the canvas centre to its lower left corner,
    // scale to pixels, then offset by the area. For an 800 by 600 canvas at scale 2 and area
    // origin 0, the point (-400, -300) lands on (0, 0) and the centre on (800, 600).
    const Matrix4x4 m = Matrix4x4::Translate({area.x, area.y, 0.0f}) * Matrix4x4::Scale({s, s, 1.0f}) *
                        Matrix4x4::Translate({half.x, half.y, 0.0f});
    canvas_ = index;
    unit_ = canvas.transform();
    // When the walk starts at an outer root, inside is false and nothing is drawn until Visit
    // reaches unit_.
    Visit(root.transform(), m, true, 1.0f, {}, false, nullptr, &root == &canvas);
    unit_ = nullptr;
}

void UiDrawList::Visit(Transform* t, const Matrix4x4& parentMatrix, bool isRoot, float alpha, Rect clip, bool clipped,
                       const RectTransform* parentRt, bool inside) {
    if (!t->gameObject()->ActiveSelf()) return;
    if (inside && !isRoot && t != unit_) {
        // Another canvas drawn apart inside this one is left to its own turn.
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled() && c->overrideSorting) return;
    }
    if (t == unit_) inside = true;
    if (!inside && (unit_ == nullptr || !unit_->IsChildOf(t))) return;  // off the path to the unit
    const UiWalkNode node = UiWalkNode::Read(*t, parentMatrix, isRoot, parentRt);
    RectTransform* rt = node.rt;
    Graphic* graphic = node.graphic;
    const Matrix4x4& m = node.matrix;
    // Also done on the path down to a nested canvas, which therefore inherits the fade. Under a
    // parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its parents.
    if (CanvasGroup* grp = node.group) alpha = grp->ignoreParentGroups ? grp->alpha : alpha * grp->alpha;

    if (inside && graphic && graphic->IsActiveAndEnabled() && rt) {
        matrix_ = m;
        alpha_ = alpha;
        clipped_ = clipped;
        clip_ = clip;
        material_ = graphic->material.get();
        // The record is made before the visibility test, so a fully faded or clipped graphic is
        // still listed, with zero quads.
        UiDrawRecord& r = NewRecord();
        r.object = graphic->Id();
        r.kind = graphic->DrawKind();
        const Color dc = graphic->DrawColor();
        r.color = {dc.r, dc.g, dc.b, dc.a * alpha};
        r.clipped = clipped;
        r.clip = clip;
        if (const std::string* text = graphic->RecordText()) r.text.assign(*text);
        record_ = &r;
        if (dc.a * alpha > 0.0f && !(clipped && clip.Empty())) graphic->Populate(*this, rt->GetRect());
        record_ = nullptr;
    }
    // Handled after the object's own graphic, so a mask clips its descendants and not itself. The
    // clip is passed by value, which leaves siblings unaffected; nested masks intersect.
    if (node.mask && rt) {
        const Rect lr = rt->GetRect();
        const Vector3 c0 = m.MultiplyPoint3x4({lr.xMin(), lr.yMin(), 0}),
                      c1 = m.MultiplyPoint3x4({lr.xMax(), lr.yMax(), 0});
        const Vector3 c2 = m.MultiplyPoint3x4({lr.xMin(), lr.yMax(), 0}),
                      c3 = m.MultiplyPoint3x4({lr.xMax(), lr.yMin(), 0});
        const Vector2 p[4] = {{c0.x, c0.y}, {c1.x, c1.y}, {c2.x, c2.y}, {c3.x, c3.y}};
        const Rect r = Bounds(p);
        clip = clipped ? clip.Intersect(r) : r;
        clipped = true;
    }
    for (size_t i = 0; i < t->ChildCount(); ++i) Visit(t->GetChild(i), m, false, alpha, clip, clipped, rt, inside);
}

void UiDrawList::AddQuad(const UiQuadCorners& q, const Color& color, const std::shared_ptr<Texture>& texture) {
    const float a = color.a * alpha_;
    if (a <= 0.0f) return;
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 w = matrix_.MultiplyPoint3x4({q.position[i].x, q.position[i].y, 0.0f});
        p[i] = {w.x, w.y};
    }
    const Rect bounds = Bounds(p);
    if (clipped_ && !bounds.Overlaps(clip_)) return;
    if (quadCount_ == quads_.size()) quads_.emplace_back();
    Quad& out = quads_[quadCount_++];
    for (int i = 0; i < 4; ++i) {
        out.p[i] = p[i];
        out.uv[i] = q.uv[i];
    }
    out.rgba[0] = ToByte(color.r);
    out.rgba[1] = ToByte(color.g);
    out.rgba[2] = ToByte(color.b);
    out.rgba[3] = ToByte(a);

    // Batch: the latest batch with this key that no later batch's quads overlap.
    const Texture* tex = texture.get();
    int found = -1;
    int looked = 0;
    // Searches from the newest batch backwards. With an image batch A followed by a text batch B,
    // a new image quad clear of B's bounds joins A; if it touches them it starts a new batch,
    // since joining A would draw it beneath B.
    for (int b = static_cast<int>(batches_.size()) - 1; b >= 0 && looked < kLookback; --b, ++looked) {
        const UiBatch& bt = batches_[static_cast<size_t>(b)];
        // Stopping at another canvas keeps each canvas's batches contiguous, as CanvasBatches
        // needs.
        if (bt.canvas != canvas_) break;
        if (!bt.mesh && bt.texture.get() == tex && bt.material == material_ && bt.clipped == clipped_ &&
            (!clipped_ || bt.clip == clip_)) {
            found = b;
            break;
        }
        // These bounds are the union of the batch's quads, so a quad lying in a gap between them
        // also ends the search. Mesh batches are never joined but block in the same way.
        if (bt.bounds.Overlaps(bounds)) break;
    }
    if (found < 0) {
        NewBatch(bounds).texture = texture;
        found = static_cast<int>(batches_.size()) - 1;
    } else {
        UiBatch& bt = batches_[static_cast<size_t>(found)];
        bt.bounds = bt.bounds.Union(bounds);
    }
    // An index is stored because the batch vector may still move as it grows; Finish resolves it
    // to a vertex position.
    out.batch = static_cast<uint32_t>(found);
    batches_[static_cast<size_t>(found)].vertexCount += 4;

    if (record_) {
        // The first quad sets the rectangle outright, as a union with the empty default would
        // stretch it to the origin.
        record_->screenRect = record_->quads == 0 ? bounds : record_->screenRect.Union(bounds);
        if (record_->quads == 0) record_->texture = tex;
        ++record_->quads;
    }
}

UiBatch& UiDrawList::NewBatch(const Rect& bounds) {
    UiBatch& b = batches_.emplace_back();
    b.canvas = canvas_;
    b.material = material_;
    b.clipped = clipped_;
    b.clip = clip_;
    b.bounds = bounds;
    return b;
}

void UiDrawList::AddMesh(const std::shared_ptr<Mesh>& mesh, const Rect& rect, const Rect& meshBounds,
                         const Color& color, const std::shared_ptr<Texture>& texture) {
    const float a = color.a * alpha_;
    if (!mesh || a <= 0.0f) return;
    const Vector2 c = rect.center();
    // Mesh space is centred on the rect and scaled by its size, so a mesh spanning -0.5 to 0.5
    // fills it exactly: in a rect 100 wide centred at 50, x = 0.5 maps to 100.
    const Matrix4x4 model =
        matrix_ * Matrix4x4::Translate({c.x, c.y, 0.0f}) * Matrix4x4::Scale({rect.width, rect.height, 1.0f});
    Vector2 p[4];
    const float xs[4] = {meshBounds.xMin(), meshBounds.xMin(), meshBounds.xMax(), meshBounds.xMax()};
    const float ys[4] = {meshBounds.yMin(), meshBounds.yMax(), meshBounds.yMax(), meshBounds.yMin()};
    for (int i = 0; i < 4; ++i) {
        const Vector3 w = model.MultiplyPoint3x4({xs[i], ys[i], 0.0f});
        p[i] = {w.x, w.y};
    }
    const Rect bounds = Bounds(p);
    if (clipped_ && !bounds.Overlaps(clip_)) return;
    // A mesh always opens its own batch, whose vertexCount stays 0, so it takes no room in the
    // vertex buffer.
    UiBatch& b = NewBatch(bounds);
    b.mesh = mesh;
    b.model = model;
    b.color = {color.r, color.g, color.b, a};
    b.texture = texture;
    if (record_) {
        record_->screenRect = record_->quads == 0 ? bounds : record_->screenRect.Union(bounds);
        if (record_->quads == 0) record_->texture = texture.get();
        ++record_->quads;
    }
}

void UiDrawList::AddImmediate(const Rect& px, const std::shared_ptr<Texture>& texture, const Color& color,
                              ObjectId by) {
    // The rectangle is already in pixels, so state left by a canvas graphic is replaced with
    // neutral values.
    matrix_ = Matrix4x4::Identity();
    alpha_ = 1.0f;
    clipped_ = false;
    material_ = nullptr;
    canvas_ = static_cast<int>(canvases_.size());
    UiDrawRecord& r = NewRecord();
    r.object = by;
    r.kind = "GuiTexture";
    r.color = color;
    r.texture = texture.get();
    record_ = &r;
    AddRect(px.xMin(), px.yMin(), px.xMax(), px.yMax(), 0, 0, 1, 1, color, texture);
    // When nothing was emitted, for instance at zero alpha, the record still reports where the
    // draw was requested.
    if (r.quads == 0) r.screenRect = px;
    record_ = nullptr;
}

void UiDrawList::Finish() {
    // Quads grouped by batch, batches in order.
    uint32_t first = 0;
    cursor_.resize(batches_.size());
    for (size_t b = 0; b < batches_.size(); ++b) {
        // A running sum gives each batch its range: vertex counts of 8, 4 and 8 start at 0, 8 and
        // 12.
        batches_[b].firstVertex = first;
        cursor_[b] = first;
        first += batches_[b].vertexCount;
    }
    // Grows only; Vertices() exposes just the part in use this frame.
    if (vertices_.size() < quadCount_ * 4) vertices_.resize(quadCount_ * 4);
    for (size_t i = 0; i < quadCount_; ++i) {
        const Quad& q = quads_[i];
        // The cursor advances through the reference, so quads of one batch keep the order in which
        // they were added.
        uint32_t& at = cursor_[q.batch];
        for (int k = 0; k < 4; ++k) {
            UiVertex& v = vertices_[at++];
            v.x = q.p[k].x;
            v.y = q.p[k].y;
            v.u = q.uv[k].x;
            v.v = q.uv[k].y;
            v.r = q.rgba[0];
            v.g = q.rgba[1];
            v.b = q.rgba[2];
            v.a = q.rgba[3];
        }
    }
}

}  // namespace engine
