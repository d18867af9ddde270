#pragma once
// Registers the audio components that templates name.
namespace tilehop {
void RegisterAudioGameComponents();
}
