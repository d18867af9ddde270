#pragma once
// The ear of the scene: 3D sources are heard from the world pose of the active listener (the
// most recently enabled one that is still active). Parent changes are recorded in the audio
// call log ("listener", object name, "parent", new parent's name).
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
  public:
    static AudioListener* Active();
    // The master volume of the whole mix (0-1).
    static void SetVolume(float volume);
    static float Volume();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void RecordParent();
    ObjectId lastParent_{};
    bool recorded_ = false;
};

}  // namespace engine
