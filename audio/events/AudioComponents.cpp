/*
 * Registers the audio component types with the component registry in one call, so that templates
 * can name them. The engine's own audio components go first, followed by the game's database,
 * listener and source managers, the audio director with its emitters, and the voice maker panel's
 * parts.
 */
#include "audio/events/AudioComponents.h"

#include "audio/events/AudioEvents.h"
#include "audio/events/CallAudioEvent.h"
#include "audio/events/CharacterSoundsManager.h"
#include "audio/sources/AudioDatabase.h"
#include "audio/sources/AudioListenerManager.h"
#include "audio/sources/NativeSourceManager.h"
#include "audio/voice/RecordMarker.h"
#include "audio/voice/VoiceMakerCategoryButton.h"
#include "audio/voice/VoicemakerLook.h"
#include "audio/voice/VoicemakerPanelAudio.h"
#include "audio/voice/VoicemakerPanelController.h"
#include "engine/audio/AudioComponents.h"
#include "engine/template/ComponentRegistry.h"

namespace tilehop {

void RegisterAudioGameComponents() {
    engine::RegisterAudioComponents();
    // A further audio component that a template is to name needs its own Ensure line in this list.
    engine::ComponentRegistry::Ensure<AudioDatabase>();
    engine::ComponentRegistry::Ensure<AudioListenerManager>();
    engine::ComponentRegistry::Ensure<NativeSourceManager>();
    engine::ComponentRegistry::Ensure<CharacterSoundsManager>();
    engine::ComponentRegistry::Ensure<AudioEvents>();
    engine::ComponentRegistry::Ensure<CallAudioEvent>();
    engine::ComponentRegistry::Ensure<VoicemakerPanelController>();
    engine::ComponentRegistry::Ensure<VoiceMakerCategoryButton>();
    engine::ComponentRegistry::Ensure<VoicemakerLook>();
    engine::ComponentRegistry::Ensure<RecordMarker>();
    engine::ComponentRegistry::Ensure<VoicemakerPanelAudio>();
}

}  // namespace tilehop
