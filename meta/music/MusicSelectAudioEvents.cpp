/*
 * Hands out references to the events of the panel on the same object, looked up anew at each call,
 * so a listener subscribes to the panel's own event and nothing is forwarded.
 */
#include "meta/music/MusicSelectAudioEvents.h"

#include "engine/scene/GameObject.h"
#include "meta/music/MusicSelectPanel.h"

namespace tilehop {

MusicSelectPanel* MusicSelectAudioEvents::Panel() { return gameObject()->GetComponent<MusicSelectPanel>(); }

// Without a panel, the play and stop getters share one spare event, so callers need no null check.
engine::Event<MusicType>& MusicSelectAudioEvents::PlaySampleEvent() {
    MusicSelectPanel* panel = Panel();
    return panel != nullptr ? panel->OnPlaySample : noSample_;
}

engine::Event<MusicType>& MusicSelectAudioEvents::StopSampleEvent() {
    MusicSelectPanel* panel = Panel();
    return panel != nullptr ? panel->OnStopSample : noSample_;
}

engine::Event<>& MusicSelectAudioEvents::MusicSelectOpenedEvent() {
    MusicSelectPanel* panel = Panel();
    return panel != nullptr ? panel->onMusicSelectOpened : noPanel_;
}

engine::Event<>& MusicSelectAudioEvents::MusicSelectClosedEvent() {
    MusicSelectPanel* panel = Panel();
    return panel != nullptr ? panel->onMusicSelectClosed : noPanel_;
}

}  // namespace tilehop
