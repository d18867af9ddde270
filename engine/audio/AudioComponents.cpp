/*
 * Registers both audio component types in one call, so that templates can refer to them.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() {
    ComponentRegistry::Ensure<AudioSource>();
    ComponentRegistry::Ensure<AudioListener>();
}

}  // namespace engine
