/*
 * Picks the run that the staging code talks to: a registered host first, otherwise the scene's
 * game controller.
 */
#include "gameplay/run/IRunStageHost.h"

#include "gameplay/run/GameControllerStageHost.h"

namespace tilehop {

void IRunStageHost::SetCurrent(IRunStageHost* host) {
    current = host;
    currentObject = {};
    currentTracked = false;
    if (host != nullptr) {
        if (engine::Object* object = host->RunHostObject()) {
            currentObject = object->Id();
            currentTracked = true;
        }
    }
}

void IRunStageHost::ClearCurrent(const IRunStageHost* host) {
    if (current == host) SetCurrent(nullptr);
}

IRunStageHost* IRunStageHost::Current() {
    // A host without a scene object is not tracked, so its pointer counts until it is cleared or
    // replaced.
    if (current != nullptr && (!currentTracked || engine::Object::Resolve(currentObject) != nullptr)) return current;
    return GameControllerStageHost::ForSceneController();
}

}  // namespace tilehop
