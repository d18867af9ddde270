#include "core/boot/ImmersiveModeEnabler.h"

#include "engine/scene/World.h"

namespace tilehop {

void ImmersiveModeEnabler::Awake() {
    service_ = gameObject()->world().FindObjectOfType<DisplayModeService>(true);
    if (DisplayModeService* service = service_.Get()) service->Mode().EnterFullScreen();
    if (created) {
        engine::Destroy(gameObject());
        return;
    }
    gameObject()->world().DontDestroyOnLoad(gameObject());
    created = true;
    owner_ = true;
}

void ImmersiveModeEnabler::OnDestroy() {
    // The world that held the one instance is gone (a test's world, or the end of the game).
    if (owner_) created = false;
}

void ImmersiveModeEnabler::OnApplicationFocus(bool focus) {
    if (!focus || paused) return;
    if (DisplayModeService* service = service_.Get()) service->Mode().ReapplyFullScreen();
}

}  // namespace tilehop
