/*
 * Gives other code the interface camera from a cached handle, which Awake sets and Instance
 * refills by a search when it is empty.
 */
#include "core/gui/GuiCamera.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop::Varel::GuiManager {

GuiCamera* GuiCamera::Instance() {
    if (GuiCamera* c = instance_.Get()) return c;
    // Callers must accept null, as GiuPanel::AudioListenerCamera does.
    if (!engine::World::HasCurrent()) return nullptr;
    GuiCamera* found = engine::World::Current().FindObjectOfType<GuiCamera>();
    instance_ = found;
    return found;
}

void GuiCamera::Awake() {
    instance_ = this;
    guiCamera = gameObject()->GetComponent<engine::Camera>();
    if (engine::Camera* c = guiCamera.Get()) c->eventMask = 0;
}

}  // namespace tilehop::Varel::GuiManager
