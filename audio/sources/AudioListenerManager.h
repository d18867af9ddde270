#pragma once
// Keeps the scene's audio listener at the camera of the panel on screen: it sits on the object
// that carries the engine's audio listener, and SetTargetCam moves that object under a camera.
// When it is created it goes to the interface camera; every game panel then points it at its
// own camera, the camera a panel asked for last, or the interface camera as it opens (the
// panels find it as their IGuiAudioListener host).
#include "core/gui/IGuiAudioListener.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class AudioListenerManager : public engine::Component, public IGuiAudioListener {
    ENGINE_COMPONENT(AudioListenerManager)
  public:
    engine::Handle<engine::GameObject> lastAudioListenerCamera;

    // The stored instance (no search); nullptr once it is destroyed.
    static AudioListenerManager* Instance() { return instance.Get(); }
    // Makes this object a child of the camera at its origin, facing as it does. No camera:
    // the listener stays where it is.
    void SetTargetCam(engine::GameObject* camera);

    void SetAudioListenerTarget(engine::GameObject* camera) override { SetTargetCam(camera); }
    engine::GameObject* LastAudioListenerCamera() const override { return lastAudioListenerCamera.Get(); }
    void SetLastAudioListenerCamera(engine::GameObject* camera) override { lastAudioListenerCamera = camera; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<AudioListenerManager> instance;
};

}  // namespace tilehop
