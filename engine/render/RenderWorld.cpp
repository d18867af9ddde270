#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/ActiveList.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/TransformMatrix.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
RenderWorld* g_current = nullptr;
}

RenderWorld::RenderWorld() : previous_(g_current) { g_current = this; }

RenderWorld::~RenderWorld() {
    if (g_current == this) g_current = previous_;
}

RenderWorld* RenderWorld::Current() { return g_current; }

void RenderWorld::Clear() {
    draws_.clear();
    passes_.clear();
}

void RenderWorld::Render(World& world) {
    Clear();
    world_ = &world;
    frame_ = Time::FrameCount();
    ++framesRendered_;
    ActiveList<Camera>::Compact();
    ActiveList<MeshRenderer>::Compact();
    ActiveList<LineRenderer>::Compact();
    ActiveList<ParticleSystem>::Compact();
    Camera::AllCameras(cameras_, &world);
    // A callback may disable or destroy a camera: re-check each one through its handle.
    for (size_t i = 0; i < cameras_.size(); ++i) {
        Handle<Camera> h(cameras_[i]);
        if (Camera* c = h.Get(); c && c->IsActiveAndEnabled()) RenderCamera(*c);
    }
}

void RenderWorld::RenderCamera(Camera& camera) {
    if (!world_ || &camera.gameObject()->world() != world_) world_ = &camera.gameObject()->world();
    passes_.push_back({Handle<Camera>(&camera), draws_.size(), 0});
    const size_t passIndex = passes_.size() - 1;
    Camera* previous = currentCamera_;
    currentCamera_ = &camera;
    Collect(camera);
    CollectLinesAndParticles(camera);

    Handle<Camera> self(&camera);
    GameObject* go = camera.gameObject();
    for (size_t i = 0; i < go->ComponentCount() && self; ++i) {
        if (auto* r = dynamic_cast<IPostRenderReceiver*>(go->ComponentAt(i))) r->OnPostRender(camera);
    }
    if (self && IRenderObjectReceiver::LiveCount() > 0) {
        world_->Broadcast<IRenderObjectReceiver>([&](IRenderObjectReceiver& r) {
            if (self) r.OnRenderObject(camera);
        });
    }
    currentCamera_ = previous;
    passes_[passIndex].drawCount = draws_.size() - passes_[passIndex].firstDraw;
}

void RenderWorld::Collect(Camera& camera) {
    candidates_.clear();
    const auto& renderers = ActiveList<MeshRenderer>::Items();
    for (size_t i = 0; i < renderers.size(); ++i) {
        MeshRenderer* r = renderers[i].Get();
        if (!r || !r->IsActiveAndEnabled()) continue;
        GameObject* go = r->gameObject();
        if (&go->world() != world_ || !camera.SeesLayer(go->Layer())) continue;
        const auto& m = r->SharedMaterial();
        candidates_.push_back({m ? m->RenderQueue() : 2000, static_cast<uint32_t>(i), r});
    }
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
    });
    const Texture* target = camera.TargetTexture().get();
    for (const Candidate& c : candidates_) {
        const MeshFilter* filter = c.renderer->gameObject()->GetComponent<MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        const auto& mesh = filter->SharedMesh();
        const size_t subMeshes = std::min(mesh->SubMeshCount(), c.renderer->MaterialCount());
        if (subMeshes == 0) continue;
        const Matrix4x4 model = LocalToWorldMatrix(*c.renderer->transform());
        for (size_t s = 0; s < subMeshes; ++s) {
            const auto& mat = c.renderer->SharedMaterialAt(s);
            if (!mat || mesh->GetTriangles(s).empty()) continue;
            DrawCall& d = draws_.emplace_back();
            d.frame = frame_;
            d.camera = Handle<Camera>(&camera);
            d.target = target;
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

void RenderWorld::CollectLinesAndParticles(Camera& camera) {
    for (const auto& h : ActiveList<LineRenderer>::Items()) {
        if (LineRenderer* l = h.Get(); l && &l->gameObject()->world() == world_) l->DrawFor(camera, *this);
    }
    for (const auto& h : ActiveList<ParticleSystem>::Items()) {
        if (ParticleSystem* p = h.Get(); p && &p->gameObject()->world() == world_) p->DrawFor(camera, *this);
    }
}

void RenderWorld::DrawMeshNow(std::shared_ptr<Mesh> mesh, const Matrix4x4& model, std::shared_ptr<Material> material,
                              int pass) {
    if (!mesh) return;
    DrawCall& d = draws_.emplace_back();
    d.frame = frame_;
    d.camera = Handle<Camera>(currentCamera_);
    d.target = currentCamera_ ? currentCamera_->TargetTexture().get() : nullptr;
    d.mesh = std::move(mesh);
    d.material = std::move(material);
    d.subMesh = 0;
    d.pass = pass;
    d.model = model;
}

}  // namespace engine
