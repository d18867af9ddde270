#pragma once
namespace engine {
// Makes AudioSource and AudioListener known to templates (call once at start-up).
void RegisterAudioComponents();
}  // namespace engine
