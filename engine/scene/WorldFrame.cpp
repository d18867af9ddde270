// World: the frame loop, scene switching and application callbacks.
#include <algorithm>

#include "engine/audio/AudioCapture.h"
#include "engine/core/Backend.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SafeCall.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

// Runs one frame of the world and handles scene switches between frames. Step's order matters:
// input is gathered before component code runs, queued Starts come before the updates, and the
// late pass follows the scheduler tick, so rendering sees the results of all three. Destroys are
// flushed after rendering, and only then may a requested scene replace the old one. RequestLoad
// just records a load in pendingLoad_; SwitchScene carries it out at the end of Step or from
// ApplyPendingSceneLoad. inFrame_ keeps both entry points from running inside a frame.
void World::Step(double dt) {
    if (inFrame_) {
        Log::Error("World.Step: called from inside a frame");
        return;
    }
    inFrame_ = true;
    Time::Advance(dt);
    InputState& input = Input::BeginFrame();
    if (backend_) backend_->PumpEvents(input);
    AudioCapture::Poll();  // the microphone is input too
    RunPendingStarts();
    RunUpdates(false);
    scheduler_.Tick();
    RunUpdates(true);
    if (backend_) backend_->Render(*this);
    scheduler_.TickEndOfFrame();
    FlushDestroys();
    // The switch runs destroy handlers and scene builders, which can queue destroys of their own,
    // so a second flush follows before the lists are compacted.
    if (SwitchScene()) FlushDestroys();
    Compact();
    inFrame_ = false;
    // inFrame_ is already false here, so code reached from Present passes the guards that refuse
    // calls inside a frame.
    if (backend_) backend_->Present();
}

// Handles only the n entries queued at entry. Entries that a Start appends lie beyond n, survive
// the erase at the end and wait for the next call.
void World::RunPendingStarts() {
    const size_t n = pendingStarts_.size();
    for (size_t i = 0; i < n; ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(pendingStarts_[i]));
        if (!c) continue;
        // Cleared before the checks below, so a component skipped as inactive no longer counts as
        // queued.
        c->startQueued_ = false;
        if (c->started_ || !c->active_) continue;  // re-queued when enabled again
        c->started_ = true;
        const ObjectId id = c->Id();
        detail::SafeCall(c, "Start", [&] { c->Start(); });
        // Start may destroy its own component, so the id is resolved again before c is touched.
        // The inUpdateList_ test prevents a second entry, which would update the component twice a
        // frame.
        if (Object::Resolve(id) != c || c->inUpdateList_) continue;
        c->updateOrder_ = c->UpdateOrder();
        ReturnToUpdateList(c);
    }
    pendingStarts_.erase(pendingStarts_.begin(), pendingStarts_.begin() + static_cast<std::ptrdiff_t>(n));
}

// The cursor and end are members, not locals, because ReturnToUpdateList must shift them when an
// update inserts an entry into the list being walked.
void World::RunUpdates(bool late) {
    updatesRunning_ = true;
    updateEnd_ = updateList_.size();
    for (updateCursor_ = 0; updateCursor_ < updateEnd_; ++updateCursor_) {
        // Entries hold ids rather than pointers: a component destroyed earlier in the pass
        // resolves to null and is skipped, and its entry stays in place so the positions don't
        // shift.
        auto* c = static_cast<Component*>(Object::Resolve(updateList_[updateCursor_].id));
        if (!c || !c->active_) continue;
        if (late) {
            if (!c->noLateUpdate_) detail::SafeCall(c, "LateUpdate", [&] { c->LateUpdate(); });
        } else if (!c->noUpdate_) {
            detail::SafeCall(c, "Update", [&] { c->Update(); });
        }
    }
    updatesRunning_ = false;
}

// Keeps updateList_ sorted by order, then by sequence, so components of equal order run by
// ascending sequence. c->updateOrder_ must be set before the call.
void World::ReturnToUpdateList(Component* c) {
    c->inUpdateList_ = true;
    const UpdateEntry e{c->updateOrder_, c->sequence_, c->Id()};
    auto pos =
        std::upper_bound(updateList_.begin(), updateList_.end(), e, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
        });
    const auto at = static_cast<size_t>(pos - updateList_.begin());
    updateList_.insert(pos, e);
    if (!updatesRunning_) return;
    // The entries from `at` on moved one place up: the pass reaches the returned component
    // only when it comes after the one being updated, as if it had never left.
    if (at <= updateCursor_) ++updateCursor_;
    ++updateEnd_;
}

void World::SendApplicationPause(bool paused) {
    ForEachActiveComponent([paused](Component* c) {
        if (c->awoken_) detail::SafeCall(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    });
}

void World::SendApplicationFocus(bool focused) {
    ForEachActiveComponent([focused](Component* c) {
        if (c->awoken_) detail::SafeCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    });
}

void World::SendApplicationQuit() {
    if (quitSent_) return;
    // Set before the handlers run, so a handler that asks for quit again returns at once instead
    // of recursing.
    quitSent_ = true;
    ForEachActiveComponent([](Component* c) {
        if (c->awoken_) detail::SafeCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    });
}

// A linear scan that returns the first match in objects_ order, or null. Objects with scene handle
// 0 and objects inactive in the hierarchy are not found.
GameObject* World::Find(std::string_view name) const {
    for (const auto& go : objects_) {
        if (go && go->scene_ != 0 && go->name_ == name && go->ActiveInHierarchy()) return go.get();
    }
    return nullptr;
}

// ---- scenes

void World::RequestLoad(int buildIndex, std::string name, std::shared_ptr<AsyncOperation> op) {
    const SceneRegistry::Entry* e = buildIndex >= 0 ? registry_.FindByIndex(buildIndex) : registry_.FindByName(name);
    if (!e) {
        Log::Error(buildIndex >= 0 ? "LoadScene: no scene with build index " + std::to_string(buildIndex)
                                   : "LoadScene: no scene named '" + name + "'");
        // Marked done even though nothing loads, so code waiting on the operation doesn't wait
        // forever.
        if (op) op->MarkDone();
        return;
    }
    // One load can be pending at a time. Requesting A and then B before the switch finishes A's
    // operation without loading A, and only B is built.
    if (pendingLoad_.requested) {
        Log::Warning("LoadScene: '" + e->name + "' replaces the load of '" + pendingLoad_.name + "' requested earlier");
        if (pendingLoad_.op) pendingLoad_.op->MarkDone();
    }
    pendingLoad_ = PendingLoad{true, e->buildIndex, e->name, std::move(op)};
}

void World::LoadScene(int buildIndex) { RequestLoad(buildIndex, {}, nullptr); }
void World::LoadScene(std::string_view name) { RequestLoad(-1, std::string(name), nullptr); }

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    RequestLoad(buildIndex, {}, op);
    return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    RequestLoad(-1, std::string(name), op);
    return op;
}

// Applies a load outside Step. It overrides allowSceneActivation, so a load held back by its
// caller goes through too.
void World::ApplyPendingSceneLoad() {
    if (inFrame_) {
        Log::Error("ApplyPendingSceneLoad: not allowed inside a frame");
        return;
    }
    if (pendingLoad_.op) pendingLoad_.op->allowSceneActivation = true;
    if (SwitchScene()) FlushDestroys();
    Compact();
}

bool World::SwitchScene() {
    if (!pendingLoad_.requested) return false;
    if (pendingLoad_.op && !pendingLoad_.op->allowSceneActivation) {
        pendingLoad_.op->SetProgress(0.9f);  // loaded, held back before activation
        return false;
    }
    // The slot is emptied before any handler runs, so a load requested by a handler or builder is
    // kept for the next switch instead of being overwritten.
    PendingLoad load = std::move(pendingLoad_);
    pendingLoad_ = PendingLoad{};
    const SceneRegistry::Entry* entry = registry_.FindByName(load.name);

    // 1. The old scene goes, with its unloaded event. New objects made by the handlers
    //    already belong to the new scene.
    const Scene old = active_;
    active_ = Scene{nextSceneHandle_++, load.buildIndex, load.name};
    // Walks by index and reads the size each time, since destroy handlers may add objects and so
    // reallocate the list. Only roots carrying the old handle are destroyed directly; objects with
    // another handle are passed over.
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (go && go->scene_ == old.handle && !go->transform_->parent_) DestroyObjectNow(go);
    }
    sceneUnloaded.Invoke(old);

    // 2. The new scene's objects are created (Awake, OnEnable), 3. then the loaded event.
    //    Start runs at the beginning of the next frame.
    if (sceneFileLoader_) sceneFileLoader_(*this, load.name);
    if (entry && entry->builder) entry->builder(*this);
    sceneLoaded.Invoke(active_, LoadSceneMode::Single);
    if (load.op) load.op->MarkDone();
    return true;
}

}  // namespace engine
