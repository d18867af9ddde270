/*
 * Turns the live scene and immediate calls into flat lists, one per kind, plus a command list
 * whose indices fix the replay order. Recording calls first pass through BeginOutsideRecording,
 * which either joins a running Render or ties the log to the present frame. RenderCamera sets the
 * current camera and render target, so that calls made from callbacks are logged against them.
 * Snapshots and temporary textures are pooled per recording; Clear empties the lists and starts a
 * new recording in one step, which is what allows their reuse.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
RenderWorld* g_current = nullptr;
constexpr int kEffectSourceDepth = 24;
}  // namespace

// Renderer draws carry no snapshot, so they read the shared material as it is when asked, while
// immediate draws read values frozen at the call. One of the two pointers must be set, since the
// chosen one is dereferenced.
const Material& DrawCall::Properties() const { return properties ? *properties : *material; }

RenderWorld::RenderWorld() : previous_(g_current) { g_current = this; }

// Only the current instance hands the role back: with A created before B, destroying B makes A
// current again.
RenderWorld::~RenderWorld() {
    if (g_current == this) g_current = previous_;
}

RenderWorld* RenderWorld::Current() { return g_current; }

void RenderWorld::Clear() {
    draws_.clear();
    passes_.clear();
    blits_.clear();
    clears_.clear();
    commands_.clear();
    // The snapshot objects stay allocated and are overwritten from the first one on, so a
    // properties pointer taken from the log must not be used after a Clear.
    snapshotsUsed_ = 0;
    // This frees every temporary at once, because TakeTemporary compares takenIn with this number.
    ++recording_;
}

// A blit in frame 7's Update drops the log of frame 6 and stamps it 7; a second blit in that frame
// finds 7 and appends. The flag then tells Render to keep both. During Render the log is already
// settled, so nothing is done.
void RenderWorld::BeginOutsideRecording() {
    if (inRender_) return;
    const int64_t now = Time::FrameCount();
    if (recordedFrame_ != now) {
        Clear();
        recordedFrame_ = now;
    }
    recordedOutside_ = true;
}

void RenderWorld::AddCommand(FrameCommand::Kind kind, size_t index) {
    commands_.push_back({kind, static_cast<uint32_t>(index)});
}

// Each snapshot is its own heap object, so pointers already stored in draws and blits stay valid
// when the vector grows.
Material* RenderWorld::Snapshot(const Material& material) {
    if (snapshotsUsed_ == snapshots_.size()) {
        snapshots_.push_back(std::make_unique<Material>(material));
    } else {
        *snapshots_[snapshotsUsed_] = material;
    }
    return snapshots_[snapshotsUsed_++].get();
}

// Tries a free texture of the exact size, then a free one of the same depth to resize, then a new
// one. A texture is handed out once per recording, so an effect chain cannot get the same one as
// source and destination, and a size that logged commands rely on does not change before replay.
std::shared_ptr<RenderTexture> RenderWorld::TakeTemporary(int width, int height, int depth) {
    for (Temporary& t : temporaries_) {
        if (t.takenIn == recording_) continue;
        if (t.texture->Depth() != depth) continue;
        if (t.texture->Width() != width || t.texture->Height() != height) {
            // Reuse a free one of another size only when none of this size is left over.
            continue;
        }
        t.takenIn = recording_;
        return t.texture;
    }
    for (Temporary& t : temporaries_) {
        if (t.takenIn == recording_ || t.texture->Depth() != depth) continue;
        // Release and Create each bump the storage version, which tells a backend to remake its
        // storage at the new size.
        t.texture->Release();
        t.texture->Resize(width, height);
        t.texture->Create();
        t.takenIn = recording_;
        return t.texture;
    }
    auto rt = std::make_shared<RenderTexture>(width, height, depth);
    // Must come before Create, which would otherwise enter this texture in the log.
    rt->logged = false;
    rt->SetName("ImageEffectTemporary");
    rt->Create();
    temporaries_.push_back({rt, recording_});
    return rt;
}

void RenderWorld::Render(World& world) {
    const int64_t now = Time::FrameCount();
    // Keeps the log only if something was recorded outside Render in this same frame. The flag is
    // dropped at once, so a second Render in the frame with nothing recorded in between starts
    // from an empty log.
    if (!(recordedOutside_ && recordedFrame_ == now)) Clear();
    recordedOutside_ = false;
    recordedFrame_ = now;
    inRender_ = true;
    world_ = &world;
    frame_ = now;
    ++framesRendered_;
    ActiveList<Camera>::Compact();
    ActiveList<MeshRenderer>::Compact();
    Camera::AllCameras(cameras_, &world);
    // A callback may disable or destroy a camera: re-check each one through its handle.
    for (size_t i = 0; i < cameras_.size(); ++i) {
        Handle<Camera> h(cameras_[i]);
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) RenderCamera(*c);
    }
    inRender_ = false;
}

void RenderWorld::RenderCamera(Camera& camera) {
    BeginOutsideRecording();
    if (!inRender_) frame_ = Time::FrameCount();
    if (!world_ || &camera.gameObject()->world() != world_) world_ = &camera.gameObject()->world();

    GameObject* go = camera.gameObject();
    // Effects are gathered before the camera draws, because having any decides the target. They
    // are held as handles, since the callbacks that run before them may destroy one.
    effects_.clear();
    for (size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (c->IsActiveAndEnabled() && dynamic_cast<IImageEffect*>(c)) effects_.emplace_back(c);
    }
    std::shared_ptr<RenderTexture> effectSource;
    std::shared_ptr<Texture> target = camera.TargetTexture();
    if (!effects_.empty()) {
        const PixelRect r = camera.GetPixelRect();
        // Sizes are rounded and kept to at least one pixel, so a rectangle of 639.6 by 0.3 gives a
        // 640 by 1 texture.
        effectSource = TakeTemporary(std::max(1, static_cast<int>(std::lround(r.width))),
                                     std::max(1, static_cast<int>(std::lround(r.height))), kEffectSourceDepth);
        target = effectSource;
    }

    passes_.push_back({Handle<Camera>(&camera), draws_.size(), 0, target});
    // Kept as an index, not a reference: a callback that renders another camera appends to passes_
    // and may move its elements.
    const size_t passIndex = passes_.size() - 1;
    AddCommand(FrameCommand::Kind::Camera, passIndex);
    // The camera and target are saved so that a camera rendered from another's callback gives both
    // back to the outer one.
    Camera* previous = currentCamera_;
    currentCamera_ = &camera;
    const std::shared_ptr<Texture> previousTarget = Graphics::ActiveRenderTarget();
    Graphics::SetRenderTarget(target);
    Collect(camera, target);

    Handle<Camera> self(&camera);
    for (size_t i = 0; i < go->ComponentCount() && self; ++i) {
        if (auto* r = dynamic_cast<IPostRenderReceiver*>(go->ComponentAt(i))) r->OnPostRender(camera);
    }
    if (self && IRenderObjectReceiver::LiveCount() > 0) {
        world_->Broadcast<IRenderObjectReceiver>([&](IRenderObjectReceiver& r) {
            if (self) r.OnRenderObject(camera);
        });
    }
    // When a callback has destroyed the camera, the effects and the final event are skipped, but
    // the target, current camera and draw count below are still settled.
    if (self && effectSource) RunImageEffects(camera, effectSource);
    Graphics::SetRenderTarget(previousTarget);
    currentCamera_ = previous;
    // Counted last, so draws made by callbacks and effects belong to the pass too: a first draw of
    // 10 and 14 draws in the log give 4.
    passes_[passIndex].drawCount = draws_.size() - passes_[passIndex].firstDraw;
    if (self) camera.onAfterRender.Invoke(camera);
}

void RenderWorld::RunImageEffects(Camera& camera, const std::shared_ptr<RenderTexture>& source) {
    Handle<Camera> self(&camera);
    std::shared_ptr<RenderTexture> src = source;
    const size_t count = effects_.size();
    for (size_t i = 0; i < count && self; ++i) {
        auto* effect = dynamic_cast<IImageEffect*>(effects_[i].Get());
        if (!effect) continue;
        std::shared_ptr<Texture> dst;
        std::shared_ptr<RenderTexture> dstTemp;
        // Three effects run as source to temporary A, A to temporary B, B to the camera's own
        // target. The temporaries take the source's size but no depth buffer.
        if (i + 1 < count) {
            dstTemp = TakeTemporary(source->Width(), source->Height(), 0);
            dst = dstTemp;
        } else {
            dst = camera.TargetTexture();
        }
        // Makes the destination the active target, so that immediate draws inside the effect land
        // there.
        Graphics::SetRenderTarget(dst);
        effect->OnRenderImage(camera, src, dst);
        if (dstTemp) src = dstTemp;
    }
}

void RenderWorld::Collect(Camera& camera, const std::shared_ptr<Texture>& targetTexture) {
    candidates_.clear();
    const auto& renderers = ActiveList<MeshRenderer>::Items();
    for (size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i].Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        GameObject* go = r->gameObject();
        if (&go->world() != world_ || !camera.SeesLayer(go->Layer())) continue;
        // This one material's queue places the whole renderer, even if its other slots hold
        // materials with other queues.
        const auto& m = r->SharedMaterial();
        candidates_.push_back({m ? m->RenderQueue() : 2000, static_cast<uint32_t>(i), r});
    }
    // std::sort may reorder equal elements, so the list index breaks ties: queues 3000, 2000, 2000
    // at indices 0, 1, 2 come out as 1, 2, 0.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
    });
    const Texture* target = targetTexture.get();
    for (const Candidate& c : candidates_) {
        const MeshFilter* filter = c.renderer->gameObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        const auto& mesh = filter->SharedMesh();
        // Sub-meshes and material slots are paired by index and the surplus is ignored: three
        // sub-meshes with two materials give at most two draws.
        const size_t subMeshes = std::min(mesh->SubMeshCount(), c.renderer->MaterialCount());
        if (subMeshes == 0) continue;
        const Matrix4x4 model = LocalToWorldMatrix(*c.renderer->transform());
        for (size_t s = 0; s < subMeshes; ++s) {
            const auto& mat = c.renderer->SharedMaterialAt(s);
            if (!mat || mesh->GetTriangles(s).empty()) continue;
            // The command goes in first, while the list's size is still the index the new draw
            // will get. The other recording methods keep the same order.
            AddCommand(FrameCommand::Kind::Draw, draws_.size());
            DrawCall& d = draws_.emplace_back();
            d.frame = frame_;
            d.camera = Handle<Camera>(&camera);
            d.target = target;
            if (target) d.targetTexture = targetTexture;
            d.mesh = mesh;
            d.material = mat;
            d.subMesh = static_cast<int>(s);
            d.pass = -1;
            d.model = model;
            d.renderer = Handle<MeshRenderer>(c.renderer);
            d.layer = c.renderer->gameObject()->Layer();
        }
    }
}

void RenderWorld::DrawMeshNow(std::shared_ptr<Mesh> mesh, const Matrix4x4& model, std::shared_ptr<Material> material,
                              int pass) {
    if (!mesh) return;
    BeginOutsideRecording();
    const std::shared_ptr<Texture>& target = Graphics::ActiveRenderTarget();
    AddCommand(FrameCommand::Kind::Draw, draws_.size());
    DrawCall& d = draws_.emplace_back();
    // Outside Render, frame_ may still hold an earlier frame's number, so the clock is read
    // instead.
    d.frame = inRender_ ? frame_ : Time::FrameCount();
    d.camera = Handle<Camera>(currentCamera_);
    d.target = target.get();
    d.targetTexture = target;
    d.mesh = std::move(mesh);
    // The snapshot must be taken before the next line moves the material pointer away.
    d.properties = material ? Snapshot(*material) : nullptr;
    d.material = std::move(material);
    d.subMesh = 0;
    d.pass = pass;
    d.model = model;
}

void RenderWorld::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& destination,
                       const std::shared_ptr<Material>& material, int pass) {
    BeginOutsideRecording();
    AddCommand(FrameCommand::Kind::Blit, blits_.size());
    BlitCall& b = blits_.emplace_back();
    b.frame = inRender_ ? frame_ : Time::FrameCount();
    b.camera = Handle<Camera>(currentCamera_);
    b.source = source;
    b.destination = destination;
    b.material = material;
    b.pass = pass;
    if (material) {
        static const int kMainTex = Shader::PropertyToID("_MainTex");
        Material* snap = Snapshot(*material);
        // The source is set on the copy, so the caller's material keeps its own main texture.
        snap->SetTexture(kMainTex, source);
        b.properties = snap;
    } else {
        b.properties = nullptr;
    }
}

void RenderWorld::ClearTarget(const std::shared_ptr<Texture>& target, bool depth, bool color, const Color& colorValue,
                              float depthValue) {
    BeginOutsideRecording();
    AddCommand(FrameCommand::Kind::Clear, clears_.size());
    ClearCall& c = clears_.emplace_back();
    c.frame = inRender_ ? frame_ : Time::FrameCount();
    c.camera = Handle<Camera>(currentCamera_);
    c.target = target;
    c.depth = depth;
    c.color = color;
    c.colorValue = colorValue;
    c.depthValue = depthValue;
}

}  // namespace engine
