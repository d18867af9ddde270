#include "audio/sources/AudioListenerManager.h"

#include "engine/scene/Transform.h"

namespace tilehop {

void AudioListenerManager::Awake() { instance = this; }

void AudioListenerManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void AudioListenerManager::SetTargetCam(engine::GameObject* camera) {
    if (camera == nullptr) return;
    transform()->SetParentAndZero(camera->transform());
}

}  // namespace tilehop
