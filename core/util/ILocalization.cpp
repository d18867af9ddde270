/*
 * Looks up the localisation service in the current world, giving null without a world.
 */
#include "core/util/ILocalization.h"

#include "engine/scene/World.h"

namespace tilehop {

ILocalization* ILocalization::Find() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType<ILocalization>();
}

}  // namespace tilehop
