/*
 * Claims the shared handle if it is free; a later arrival destroys its whole game object and
 * leaves the handle untouched.
 */
#include "characters/panels/CostumeChooser.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

void CostumeChooser::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::World::Current().DontDestroyOnLoad(gameObject());
}

}  // namespace tilehop
