/*
 * Keeps a bounded log of render-target steps and remembers which texture is active. Create also
 * makes a texture and Render also runs the camera, while clears, discards and blits leave nothing
 * but a record. Records hold raw pointers, which do not keep a texture alive, so they serve for
 * comparing identities.
 */
#include "visuals/ui/ListRenderTargets.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace tilehop {

namespace {
// Enough records for a few frames of a list; older ones are dropped so a long run stays
// bounded.
constexpr size_t kMaxCalls = 256;
}  // namespace

// Dropping half at once avoids shifting the whole list on every call: with 256 records the oldest
// 128 go, and the new one makes 129. Positions in Calls() change when that happens.
void ListRenderTargets::Record(const Call& call) {
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(call);
}

std::shared_ptr<engine::Texture> ListRenderTargets::Create(const std::string& name, int width, int height,
                                                           int depthBits) {
    if (width < 1 || height < 1) {
        engine::Log::Warning("ListRenderTargets: '" + name + "' of " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels is made 1 x 1 at least");
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    auto texture = std::make_shared<engine::Texture>(name, width, height);
    texture->isRenderTarget = true;
    texture->depthBits = depthBits;
    Record({Op::Create, texture.get(), nullptr, nullptr, -1, width, height});
    return texture;
}

bool ListRenderTargets::Release(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture || !texture->isRenderTarget) return false;
    // Lets go of the shared pointer, so that a released target neither stays active nor is kept
    // alive from here.
    if (active_ == texture) active_.reset();
    Record({Op::Release, texture.get()});
    return true;
}

void ListRenderTargets::SetActive(std::shared_ptr<engine::Texture> texture) {
    // Recorded before the move, while active_ still holds the old target and the parameter still
    // holds the new one.
    Record({Op::SetActive, active_.get(), texture.get()});
    active_ = std::move(texture);
}

void ListRenderTargets::Clear(const engine::Color& /*color*/, float /*depth*/) { Record({Op::Clear, active_.get()}); }

void ListRenderTargets::Render(engine::Camera& camera) {
    // The record names the camera's own target, which need not be the active one.
    Record({Op::Render, camera.TargetTexture().get()});
    camera.Render();
}

void ListRenderTargets::Discard(const std::shared_ptr<engine::Texture>& texture) {
    Record({Op::Discard, texture.get()});
}

void ListRenderTargets::Blit(const std::shared_ptr<engine::Texture>& source,
                             const std::shared_ptr<engine::Texture>& target, const engine::Material* material,
                             int pass) {
    Record({Op::Blit, source.get(), target.get(), material, pass});
}

}  // namespace tilehop
