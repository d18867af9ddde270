/*
 * Connects the button on the same object to the run's exit with a handler that keeps no reference
 * to this component.
 */
#include "core/boot/BackToMenuScene.h"

#include "core/gui/FindGuiHost.h"
#include "core/gui/IGuiRunHost.h"
#include "engine/ui/Button.h"

namespace tilehop {

void BackToMenuScene::Awake() {
    engine::Button* button = gameObject()->GetComponent<engine::Button>();
    if (button == nullptr) return;
    button->onClick.Add([] {
        if (IGuiRunHost* run = FindGuiHost<IGuiRunHost>()) run->ReturnToMainMenu();
    });
}

}  // namespace tilehop
