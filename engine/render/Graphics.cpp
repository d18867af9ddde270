/*
 * Passes immediate draws, clears and blits on to the current RenderWorld and keeps the active
 * render target in one static slot. Blits and target changes update that slot even when there is
 * no RenderWorld to record into.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/RenderWorld.h"

namespace engine {
namespace {
// The slot shares ownership, so the active target stays alive until another replaces it.
std::shared_ptr<Texture>& Active() {
    static std::shared_ptr<Texture> active;
    return active;
}

void EnsureCreated(const std::shared_ptr<Texture>& texture) {
    if (texture && texture->isRenderTarget) {
        if (auto* rt = dynamic_cast<RenderTexture*>(texture.get()); rt && !rt->IsCreated()) rt->Create();
    }
}
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& destination) {
    Blit(source, destination, nullptr, -1);
}

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<Texture>& destination,
                    const std::shared_ptr<Material>& material, int pass) {
    EnsureCreated(source);
    EnsureCreated(destination);
    // A pass number means nothing without a material, so a plain copy passes -1.
    if (RenderWorld* rw = RenderWorld::Current()) rw->Blit(source, destination, material, material ? pass : -1);
    SetRenderTarget(destination);
}

void Graphics::SetRenderTarget(const std::shared_ptr<Texture>& target) {
    EnsureCreated(target);
    if (Active() != target) Active() = target;
}

// Returns a reference to the slot itself, which changes with the next SetRenderTarget or Blit. To
// restore a target later, copy the pointer first.
const std::shared_ptr<Texture>& Graphics::ActiveRenderTarget() { return Active(); }

void Graphics::Clear(bool clearDepth, bool clearColor, const Color& color, float depth) {
    if (RenderWorld* rw = RenderWorld::Current()) rw->ClearTarget(Active(), clearDepth, clearColor, color, depth);
}

void Graphics::DrawMeshNow(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& matrix,
                           const std::shared_ptr<Material>& material, int pass) {
    if (RenderWorld* rw = RenderWorld::Current()) rw->DrawMeshNow(mesh, matrix, material, pass);
}

}  // namespace engine
