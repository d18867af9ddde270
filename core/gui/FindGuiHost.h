#pragma once
// The first implementation of a host interface of the interface framework in the loaded
// scenes of the current world (active objects, persistent ones included); null when there is
// no world or none. Callers ask at each use and keep nothing, so a destroyed or replaced host
// is never read.
#include "engine/scene/World.h"

namespace tilehop {

template <class I>
I* FindGuiHost() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType<I>();
}

}  // namespace tilehop
