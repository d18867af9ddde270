/*
 * Hands out references to the panel controller's own opened and closed events, so listeners attach
 * to the panel directly. The controller is looked up at each call; without one a warning is logged
 * and a member event is returned, because a reference cannot be null.
 */
#include "audio/voice/VoicemakerPanelAudio.h"

#include "audio/voice/VoicemakerPanelController.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

VoicemakerPanelController* VoicemakerPanelAudio::Panel() {
    return gameObject()->GetComponent<VoicemakerPanelController>();
}

engine::Event<>& VoicemakerPanelAudio::VoicemakerOpenedEvent() {
    if (VoicemakerPanelController* panel = Panel()) return panel->onVoicemakerOpened;
    Logger::LogWarning("VoicemakerPanelAudio without a voice maker panel on its object");
    return unusedOpened_;
}

engine::Event<>& VoicemakerPanelAudio::VoicemakerClosedEvent() {
    if (VoicemakerPanelController* panel = Panel()) return panel->onVoicemakerClosed;
    Logger::LogWarning("VoicemakerPanelAudio without a voice maker panel on its object");
    return unusedClosed_;
}

}  // namespace tilehop
