/*
 * Looks up the scene's section lists through a cached handle, searching the current world only
 * while that handle is empty.
 */
#include "gameplay/generation/SectionDatabase.h"

#include "engine/scene/World.h"

namespace tilehop {

SectionDatabase* SectionDatabase::Instance() {
    if (SectionDatabase* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    SectionDatabase* found = engine::World::Current().FindObjectOfType<SectionDatabase>();
    instance = found;
    return found;
}

}  // namespace tilehop
