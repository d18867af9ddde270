/*
 * Ensures a ComponentRegistry entry for each component type listed in one function, which covers
 * colliders and pooling as well as drawing. The calls pass nothing to one another and share no
 * state here. Each type is a template argument, so adding one also means including its header
 * above.
 */
#include "engine/render/RenderComponents.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/template/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Ensure<MeshFilter>();
    ComponentRegistry::Ensure<MeshRenderer>();
    ComponentRegistry::Ensure<Camera>();
    ComponentRegistry::Ensure<Light>();
    ComponentRegistry::Ensure<ParticleSystem>();
    ComponentRegistry::Ensure<TextMesh>();
    ComponentRegistry::Ensure<Animator>();
    ComponentRegistry::Ensure<ObjectPool>();
    ComponentRegistry::Ensure<LineRenderer>();
    ComponentRegistry::Ensure<SphereCollider>();
    ComponentRegistry::Ensure<BoxCollider>();
}

}  // namespace engine
