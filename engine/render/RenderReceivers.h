#pragma once
// Interfaces a component implements to take part in rendering (found with dynamic_cast).
namespace engine {

class Camera;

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

}  // namespace engine
