#pragma once
// Reuses copies of templates instead of instantiating and destroying them. One pool per
// template (a template object, e.g. from a TemplateRef, or any object used as a template).
//
//   Spawn(template, position, rotation, parent)
//       takes a free copy (the one despawned last) or instantiates a new one, parents it
//       (position and rotation are local to `parent`, or world values without one) and
//       activates it, so its OnEnable runs on every spawn. A reused copy is placed before it
//       is activated; a new copy runs its creation callbacks inside Instantiate, before the
//       placement.
//   Despawn(object)
//       deactivates it (OnDisable runs) and keeps it with all its state and children under
//       the pool's own object. Despawning a free copy again does nothing (logged); an object
//       that no pool made is deactivated and logged.
//   DestroyAll()
//       destroys every copy, free or spawned (at the end of the frame).
// Counters per pool and in total let tests check for leaks; a copy destroyed by someone
// else (e.g. with its parent) counts as destroyed once it is noticed (counters and spawns).
//
// Shared() is the pool of the current world: an object named "ObjectPool" in the active
// scene, made on first use (it goes with its scene).
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class TemplateRef;
class Transform;

class ObjectPool : public Component {
    ENGINE_COMPONENT(ObjectPool)
  public:
    struct Counters {
        int64_t spawned = 0;    // Spawn calls that gave an object
        int64_t despawned = 0;  // Despawn calls that returned one
        int64_t live = 0;       // spawned and not returned
        int64_t free = 0;       // returned and waiting
        int64_t created = 0;    // copies instantiated
        int64_t destroyed = 0;  // copies destroyed (DestroyAll or by others)
    };

    static ObjectPool* Shared();

    GameObject* Spawn(const GameObject& templ, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    GameObject* Spawn(const TemplateRef& templ, const Vector3& position, const Quaternion& rotation,
                      Transform* parent = nullptr);
    // Spawns the component's object and returns the copy's component of that type.
    template <class T>
    T* Spawn(const T& templComponent, const Vector3& position, const Quaternion& rotation,
             Transform* parent = nullptr) {
        GameObject* go = Spawn(*templComponent.gameObject(), position, rotation, parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Instantiates copies up to `count` free ones (inactive, under the pool).
    void Prewarm(const GameObject& templ, int count);

    bool Despawn(GameObject* object);
    // Returns every spawned copy of every pool.
    void DespawnAll();
    bool IsSpawned(const GameObject* object) const;
    bool IsPooled(const GameObject* object) const;
    void DestroyAll();

    Counters PoolCounters(const GameObject& templ);
    Counters Totals();
    size_t PoolCount() const { return pools_.size(); }

  protected:
    void OnDestroy() override;

  private:
    struct Pool {
        ObjectId templ;
        std::vector<Handle<GameObject>> free;
        Counters counters;
    };
    struct Member {
        size_t pool;
        bool spawned;
    };
    static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }
    Pool& PoolFor(const GameObject& templ);
    GameObject* TakeFree(Pool& pool);
    void Place(GameObject* go, const Vector3& position, const Quaternion& rotation, Transform* parent);
    // Counts copies destroyed by others and forgets them.
    void Sweep();

    std::vector<Pool> pools_;
    std::map<uint64_t, size_t> poolByTemplate_;
    std::map<uint64_t, Member> members_;
    std::vector<Handle<GameObject>> memberHandles_;  // for Sweep, in creation order
};

}  // namespace engine
