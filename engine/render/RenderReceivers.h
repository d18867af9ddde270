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

// Called after every camera drew, for every active component in the world.
class IRenderObjectReceiver {
public:
    virtual ~IRenderObjectReceiver() = default;
    virtual void OnRenderObject(Camera& camera) = 0;
};

}  // namespace engine
