#pragma once
// Keeps the scene's audio listener at the camera of the panel on screen: it sits on the object
// that carries the engine's audio listener, and SetTargetCam moves that object under a camera.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class AudioListenerManager : public engine::Component {
    ENGINE_COMPONENT(AudioListenerManager)
  public:
    engine::Handle<engine::GameObject> lastAudioListenerCamera;

    // The stored instance (no search); nullptr once it is destroyed.
    static AudioListenerManager* Instance() { return instance.Get(); }
    // Makes this object a child of the camera at its origin, facing as it does.
    void SetTargetCam(engine::GameObject* camera);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<AudioListenerManager> instance;
};

}  // namespace tilehop
