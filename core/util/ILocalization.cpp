#include "core/util/ILocalization.h"

#include "engine/scene/World.h"

ILocalization* ILocalization::Find() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType<ILocalization>();
}
