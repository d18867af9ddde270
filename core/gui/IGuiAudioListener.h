#pragma once
// What a panel asks of the audio listener manager at every opening: the camera the single
// audio listener follows, and the camera a panel asked for last (kept by the manager, read by
// panels without a camera of their own). Implemented by a component of the audio layer and
// found in the loaded scenes (FindGuiHost); without one the listener is left alone.
namespace engine {
class GameObject;
}

namespace tilehop {

class IGuiAudioListener {
  public:
    virtual ~IGuiAudioListener() = default;

    // Points the audio listener at camera (null: none).
    virtual void SetAudioListenerTarget(engine::GameObject* camera) = 0;
    // The camera a panel last asked the listener to follow; null when none or destroyed.
    virtual engine::GameObject* LastAudioListenerCamera() const = 0;
    virtual void SetLastAudioListenerCamera(engine::GameObject* camera) = 0;
};

}  // namespace tilehop
