#include "gameplay/level/IRunQuality.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// The last search of Current found nothing, in this world and frame, with no manager woken,
// enabled or destroyed since (g_epoch counts those).
struct NotFound {
    bool valid = false;
    const engine::World* world = nullptr;
    int64_t frame = 0;
    uint64_t epoch = 0;
};

NotFound g_notFound;
uint64_t g_epoch = 0;

}  // namespace

IRunQuality* IRunQuality::Current() {
    if (IRunQuality* cached = current.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    const int64_t frame = engine::Time::FrameCount();
    // Without a manager every caller would search the whole scene; one search per frame is
    // enough unless a manager has woken, been enabled or been destroyed since.
    if (g_notFound.valid && g_notFound.world == &world && g_notFound.frame == frame && g_notFound.epoch == g_epoch) {
        return nullptr;
    }
    IRunQuality* found = world.FindObjectOfType<IRunQuality>();
    current = found;
    g_notFound = {found == nullptr, &world, frame, g_epoch};
    return found;
}

void IRunQuality::RegisterAwake() {
    ++g_epoch;
    current = this;
}

void IRunQuality::NoteEnabled() { ++g_epoch; }

void IRunQuality::NoteDestroyed() {
    ++g_epoch;
    if (current.Get() == this) current.Reset();
}

}  // namespace tilehop
