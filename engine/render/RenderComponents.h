#pragma once
// Makes the rendering, animation and pool components known to templates by name
// ("MeshFilter", "MeshRenderer", "Camera", "Light", "ParticleSystem", "TextMesh",
// "Animator", "ObjectPool"). Call once at start-up (see ComponentRegistry.h).
namespace engine {
void RegisterRenderComponents();
}
