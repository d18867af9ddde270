/*
 * Hands out copies of templates and takes them back for reuse. poolByTemplate_ leads from a
 * template's id to an index in pools_; members_ records each copy's pool and whether it is out;
 * memberHandles_ lets Sweep find copies destroyed elsewhere. Spawn uses TakeFree before it
 * instantiates, and Despawn refills the free list. Pools are never removed, so an index stays
 * valid where a reference may not.
 */
#include "engine/pool/ObjectPool.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateRef.h"

namespace engine {
namespace {
Handle<ObjectPool> g_shared;
}

ObjectPool* ObjectPool::Shared() {
    ObjectPool* pool = g_shared.Get();
    // The remembered pool is used only while it lives in the current world; otherwise a new one
    // takes its place.
    if (pool && World::HasCurrent() && &pool->gameObject()->world() == &World::Current()) return pool;
    GameObject* go = World::Current().CreateGameObject("ObjectPool");
    pool = go->AddComponent<ObjectPool>();
    g_shared = Handle<ObjectPool>(pool);
    return pool;
}

// The reference holds only until another template adds a pool, so Spawn and Prewarm turn it into
// an index at once.
ObjectPool::Pool& ObjectPool::PoolFor(const GameObject& templ) {
    const uint64_t key = Key(templ.Id());
    auto it = poolByTemplate_.find(key);
    if (it != poolByTemplate_.end()) return pools_[it->second];
    pools_.push_back(Pool{templ.Id(), {}, {}});
    poolByTemplate_.emplace(key, pools_.size() - 1);
    return pools_.back();
}

GameObject* ObjectPool::TakeFree(Pool& pool) {
    while (!pool.free.empty()) {
        Handle<GameObject> h = pool.free.back();
        pool.free.pop_back();
        --pool.counters.free;
        if (GameObject* go = h.Get(); go && !go->IsDestroyPending()) return go;
        // A dead copy is counted here and loses its members_ entry; Sweep skips handles without an
        // entry, so it is not counted twice.
        ++pool.counters.destroyed;
        members_.erase(Key(h.Id()));
    }
    return nullptr;
}

void ObjectPool::Place(GameObject* go, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    Transform* t = go->transform();
    // The parent comes first, so that the position and rotation set below are relative to the new
    // one. Scale is not set here.
    if (t->Parent() != parent) t->SetParent(parent, false);
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
}

GameObject* ObjectPool::Spawn(const GameObject& templ, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
    // An index, because callbacks run by Instantiate or SetActive may spawn from a new template
    // and move the elements of pools_.
    const size_t index = static_cast<size_t>(&PoolFor(templ) - pools_.data());
    GameObject* go = TakeFree(pools_[index]);
    if (go) {
        Place(go, position, rotation, parent);
        // Marked before activation, so IsSpawned is already true when OnEnable runs.
        members_[Key(go->Id())].spawned = true;
        go->SetActive(true);
    } else {
        go = gameObject()->world().Instantiate(templ, parent, false);
        if (!go) return nullptr;
        Place(go, position, rotation, parent);
        ++pools_[index].counters.created;
        // Registered only once Instantiate has returned, so IsPooled is still false during the
        // copy's creation callbacks.
        members_[Key(go->Id())] = Member{index, true};
        memberHandles_.emplace_back(go);
        if (!go->ActiveSelf()) go->SetActive(true);
    }
    Pool& pool = pools_[index];
    ++pool.counters.spawned;
    ++pool.counters.live;
    return go;
}

GameObject* ObjectPool::Spawn(const TemplateRef& templ, const Vector3& position, const Quaternion& rotation,
                              Transform* parent) {
    GameObject* root = templ.Get();
    if (!root) {
        Log::Error("ObjectPool.Spawn: template '" + templ.Path() + "' cannot be loaded");
        return nullptr;
    }
    return Spawn(*root, position, rotation, parent);
}

void ObjectPool::Prewarm(const GameObject& templ, int count) {
    const size_t index = static_cast<size_t>(&PoolFor(templ) - pools_.data());
    // count is a target, not an amount to add: with 3 free and a count of 5, two are made. The
    // cast keeps the comparison signed, so a negative count makes none.
    while (static_cast<int>(pools_[index].free.size()) < count) {
        GameObject* go = gameObject()->world().Instantiate(templ, transform(), false);
        if (!go) return;
        go->SetActive(false);
        Pool& pool = pools_[index];
        ++pool.counters.created;
        ++pool.counters.free;
        pool.free.emplace_back(go);
        members_[Key(go->Id())] = Member{index, false};
        memberHandles_.emplace_back(go);
    }
}

bool ObjectPool::Despawn(GameObject* object) {
    if (!object) return false;
    auto it = members_.find(Key(object->Id()));
    if (it == members_.end()) {
        Log::Error("ObjectPool.Despawn: '" + object->Name() + "' was not made by this pool; it is only deactivated");
        object->SetActive(false);
        return false;
    }
    if (!it->second.spawned) {
        Log::Warning("ObjectPool.Despawn: '" + object->Name() + "' is already in the pool");
        return false;
    }
    // Cleared before deactivation, so a Despawn of the same object from its OnDisable stops at the
    // check above instead of adding it to the free list twice.
    it->second.spawned = false;
    Pool& pool = pools_[it->second.pool];
    object->SetActive(false);
    object->transform()->SetParent(transform(), false);
    pool.free.emplace_back(object);
    --pool.counters.live;
    ++pool.counters.free;
    ++pool.counters.despawned;
    return true;
}

void ObjectPool::DespawnAll() {
    Sweep();
    // Indexed because OnDisable may spawn and so append to memberHandles_; copies added that way
    // are visited too.
    for (size_t i = 0; i < memberHandles_.size(); ++i) {
        GameObject* go = memberHandles_[i].Get();
        if (go && IsSpawned(go)) Despawn(go);
    }
}

bool ObjectPool::IsSpawned(const GameObject* object) const {
    if (!object) return false;
    auto it = members_.find(Key(object->Id()));
    return it != members_.end() && it->second.spawned;
}

bool ObjectPool::IsPooled(const GameObject* object) const { return object && members_.count(Key(object->Id())) != 0; }

// Closes gaps in place while keeping creation order: for a live, a dead and a live handle, the
// third moves to slot 1 and the list shrinks to 2.
void ObjectPool::Sweep() {
    size_t out = 0;
    for (size_t i = 0; i < memberHandles_.size(); ++i) {
        const Handle<GameObject>& h = memberHandles_[i];
        GameObject* go = h.Get();
        if (go && !go->IsDestroyPending()) {
            memberHandles_[out++] = h;
            continue;
        }
        auto it = members_.find(Key(h.Id()));
        // TakeFree has already counted this one, so only its handle is dropped.
        if (it == members_.end()) continue;
        Pool& pool = pools_[it->second.pool];
        ++pool.counters.destroyed;
        if (it->second.spawned) {
            --pool.counters.live;
        } else {
            --pool.counters.free;
            for (size_t k = 0; k < pool.free.size(); ++k) {
                // Matched by id because the object may be gone. A copy is in the free list at most
                // once, so the search ends at the first match.
                if (pool.free[k].Id() == h.Id()) {
                    pool.free.erase(pool.free.begin() + static_cast<std::ptrdiff_t>(k));
                    break;
                }
            }
        }
        members_.erase(it);
    }
    memberHandles_.resize(out);
}

void ObjectPool::DestroyAll() {
    Sweep();
    World& world = gameObject()->world();
    for (const auto& h : memberHandles_) {
        GameObject* go = h.Get();
        if (!go) continue;
        // After Sweep each remaining handle has an entry in members_, so the result is used
        // without a test.
        auto it = members_.find(Key(go->Id()));
        Pool& pool = pools_[it->second.pool];
        ++pool.counters.destroyed;
        if (it->second.spawned)
            --pool.counters.live;
        else
            --pool.counters.free;
        world.Destroy(go);
    }
    memberHandles_.clear();
    // The records go now although the objects last until the end of the frame, so a later Sweep
    // cannot count them again. The pools and their counters stay.
    members_.clear();
    for (auto& p : pools_) p.free.clear();
}

ObjectPool::Counters ObjectPool::PoolCounters(const GameObject& templ) {
    Sweep();
    auto it = poolByTemplate_.find(Key(templ.Id()));
    // An unknown template gives zeros and, unlike PoolFor, adds no pool.
    return it == poolByTemplate_.end() ? Counters{} : pools_[it->second].counters;
}

// The sums balance as created = live + free + destroyed, for example 5 = 2 + 2 + 1; a difference
// means a copy was miscounted.
ObjectPool::Counters ObjectPool::Totals() {
    Sweep();
    Counters t;
    for (const auto& p : pools_) {
        t.spawned += p.counters.spawned;
        t.despawned += p.counters.despawned;
        t.live += p.counters.live;
        t.free += p.counters.free;
        t.created += p.counters.created;
        t.destroyed += p.counters.destroyed;
    }
    return t;
}

void ObjectPool::OnDestroy() {
    // Pools can also be added as ordinary components, and destroying one of those must not clear
    // the shared handle.
    if (g_shared.Get() == this) g_shared.Reset();
}

}  // namespace engine
