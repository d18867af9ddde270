#pragma once
// Interfaces a component implements to take part in rendering (found with dynamic_cast).
#include <memory>

namespace engine {

class Camera;
class RenderTexture;
class Texture;

// Called after a camera drew, for the components on the camera's own object.
class IPostRenderReceiver {
  public:
    virtual ~IPostRenderReceiver() = default;
    virtual void OnPostRender(Camera& camera) = 0;
};

// Called after every camera drew, for every active component in the world. Live receivers
// are counted so that a frame without any skips the walk over the world.
class IRenderObjectReceiver {
  public:
    IRenderObjectReceiver() { ++LiveCounter(); }
    IRenderObjectReceiver(const IRenderObjectReceiver&) { ++LiveCounter(); }
    IRenderObjectReceiver& operator=(const IRenderObjectReceiver&) = default;
    virtual ~IRenderObjectReceiver() { --LiveCounter(); }
    virtual void OnRenderObject(Camera& camera) = 0;

    static int LiveCount() { return LiveCounter(); }

  private:
    static int& LiveCounter() {
        static int count = 0;
        return count;
    }
};

// An image effect on a camera's own object: while at least one active and enabled component
// of the camera implements it, the camera draws into an off-screen source texture (its own
// size, with depth), and after its post-render callbacks each effect, in component order,
// turns a source into a destination (Graphics::Blit and immediate draws). The last effect's
// destination is the camera's target texture, or nullptr for the screen; between effects the
// collector hands over its own intermediate textures. An effect that writes nothing into
// its destination leaves it as it was.
class IImageEffect {
  public:
    virtual ~IImageEffect() = default;
    virtual void OnRenderImage(Camera& camera, const std::shared_ptr<RenderTexture>& source,
                               const std::shared_ptr<Texture>& destination) = 0;
};

}  // namespace engine
