/*
 * Moves its object under the target camera and registers itself as the shared instance; OnDestroy
 * clears only its own registration, so a newer manager outlasts the destruction of an older one.
 */
#include "audio/sources/AudioListenerManager.h"

#include "core/gui/GuiCamera.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void AudioListenerManager::Awake() {
    instance = this;
    if (Varel::GuiManager::GuiCamera* gui = Varel::GuiManager::GuiCamera::Instance()) SetTargetCam(gui->gameObject());
}

void AudioListenerManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void AudioListenerManager::SetTargetCam(engine::GameObject* camera) {
    if (camera == nullptr) return;
    transform()->SetParentAndZero(camera->transform());
}

}  // namespace tilehop
