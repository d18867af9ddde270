#pragma once
// The render-target steps of the curved list's image (CurvedListRawImage): make and release
// targets, make one the active target, clear it, render a camera, discard a target's
// contents and copy one target into another through a material pass (or plainly, pass −1).
// Headless these are records (Calls()), which the list's tests read; the textures are
// engine textures marked as render targets, sized, with no pixels.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {
class Camera;
class Material;
class Texture;
}  // namespace engine

namespace tilehop {

class ListRenderTargets {
  public:
    enum class Op { Create, Release, SetActive, Clear, Render, Discard, Blit };
    struct Call {
        Op op;
        const engine::Texture* source = nullptr;  // Blit's source; the subject of the others
        const engine::Texture* target = nullptr;  // Blit's target, SetActive's new target
        const engine::Material* material = nullptr;
        int pass = -1;
        int width = 0, height = 0;  // Create
    };

    // A target of at least 1 x 1 pixels (a smaller size is raised to 1, with a warning).
    std::shared_ptr<engine::Texture> Create(const std::string& name, int width, int height, int depthBits);
    // False when there is nothing to release.
    bool Release(const std::shared_ptr<engine::Texture>& texture);
    const std::shared_ptr<engine::Texture>& Active() const { return active_; }
    void SetActive(std::shared_ptr<engine::Texture> texture);
    void Clear(const engine::Color& color, float depth);
    void Render(engine::Camera& camera);
    void Discard(const std::shared_ptr<engine::Texture>& texture);
    void Blit(const std::shared_ptr<engine::Texture>& source, const std::shared_ptr<engine::Texture>& target,
              const engine::Material* material, int pass);

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

  private:
    void Record(const Call& call);

    std::shared_ptr<engine::Texture> active_;
    std::vector<Call> calls_;
};

}  // namespace tilehop
