/*
 * Takes objects through creation, activation, cloning and destruction. Scene handle 0 marks
 * template space, where SyncTree and SyncComponent hold callbacks back; once an object is in a
 * scene, they turn its active and enabled flags into Awake, OnEnable and OnDisable. Destroy queues
 * ids, and FlushDestroys resolves them and runs the teardown: disable the tree, call OnDestroy,
 * then free it. Freed objects leave null slots in objects_, which Compact removes later, so walks
 * over that vector must expect nulls.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/SafeCall.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldCloner.h"
#include "engine/template/Templates.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World() {
    previous_ = g_current;
    g_current = this;
    RoutineScheduler::SetCurrent(&scheduler_);
    Time::Reset();
    Input::Reset();
    Screen::Reset();
    // Handles start at 2, because 0 is template space and 1 is kPersistentScene.
    active_ = Scene{nextSceneHandle_++, -1, ""};
    sceneFileLoader_ = [](World& w, const std::string& name) { Templates::LoadSceneFile(w, name); };
}

World::~World() {
    // Live objects end with OnDisable/OnDestroy, roots in creation order; templates quietly.
    for (size_t i = 0; i < objects_.size(); ++i) {
        // Children are skipped here because they go down with their root. Looping by index also
        // reaches objects that callbacks append meanwhile.
        GameObject* go = objects_[i].get();
        if (go && !go->transform_->parent_) DestroyObjectNow(go);
    }
    scheduler_.StopAll();
    objects_.clear();
    if (g_current == this) {
        g_current = previous_;
        RoutineScheduler::SetCurrent(previous_ ? &previous_->scheduler_ : nullptr);
    }
}

World& World::Current() {
    assert(g_current && "no engine::World exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

size_t World::ObjectCount() const {
    size_t n = 0;
    for (const auto& o : objects_) n += o ? 1 : 0;
    return n;
}

GameObject* World::NewObject(std::string name, int scene) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
    GameObject* raw = go.get();
    // Must equal the object's slot in objects_, since DeleteTree frees by this index.
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    auto t = std::make_unique<Transform>();
    t->gameObject_ = raw;
    t->sequence_ = nextSequence_++;
    raw->transform_ = t.get();
    // The Transform is component 0 and is attached without OnComponentAdded. CloneTree relies on
    // this position when it starts copying at 1.
    raw->components_.push_back(std::move(t));
    return raw;
}

GameObject* World::CreateGameObject(std::string name) {
    GameObject* go = NewObject(std::move(name), active_.handle);
    SyncTree(go);  // nothing to call yet, but keeps the rule in one place
    return go;
}

GameObject* World::CreateTemplateObject(std::string name) { return NewObject(std::move(name), 0); }

void World::OnComponentAdded(Component* c) {
    c->sequence_ = nextSequence_++;
    SyncComponent(c);
}

void World::OnActiveChanged(GameObject* go, bool wasActive) {
    if (go->scene_ == 0) return;
    // Compares the effective state, not the object's own flag: switching a child under an inactive
    // parent changes nothing and triggers no callbacks.
    if (go->ActiveInHierarchy() != wasActive) SyncTree(go);
}

void World::OnEnabledChanged(Component* c) { SyncComponent(c); }

void World::OnParentChanged(GameObject* go, bool wasActive) {
    Transform* parent = go->transform_->parent_;
    bool enteredScene = false;
    if (parent && parent->gameObject()->scene_ != go->scene_) {
        // Leaving template space must wake the tree even though its active state may not have
        // changed. An object moved to the root has no parent to take a scene from and keeps its
        // own.
        enteredScene = go->scene_ == 0;
        SetSceneRecursive(go, parent->gameObject()->scene_);
    }
    if (go->scene_ != 0 && (enteredScene || go->ActiveInHierarchy() != wasActive)) SyncTree(go);
}

int World::RootSiblingIndex(const GameObject* go) const {
    int index = 0;
    for (const auto& o : objects_) {
        if (o.get() == go) return index;
        // Counts the earlier roots of the same scene, so its third root gets index 2.
        if (o && !o->transform_->parent_ && o->scene_ == go->scene_) ++index;
    }
    return index;
}

void World::SetSceneRecursive(GameObject* go, int scene) {
    go->scene_ = scene;
    for (Transform* c : go->transform_->children_) SetSceneRecursive(c->gameObject(), scene);
}

void World::SyncTree(GameObject* go) {
    if (go->scene_ == 0) return;
    if (!go->ActiveInHierarchy()) scheduler_.StopHostedByObject(go->Id());
    for (size_t i = 0; i < go->components_.size(); ++i) SyncComponent(go->components_[i].get());
    Transform* t = go->transform_;
    // Awake and OnEnable may add components or children; indexing with a fresh size check picks
    // them up, where iterators could be invalidated.
    for (size_t i = 0; i < t->children_.size(); ++i) SyncTree(t->children_[i]->gameObject());
}

void World::SyncComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (go->scene_ == 0 || c == go->transform_) return;
    bool objectActive = go->ActiveInHierarchy();
    if (objectActive && !c->awoken_) {
        // Set before the call, so a callback that re-enters SyncComponent cannot run Awake twice.
        // Awake depends on the object being active, not on the component being enabled.
        c->awoken_ = true;
        detail::SafeCall(c, "Awake", [&] { c->Awake(); });
        // Awake may have deactivated its own object, in which case OnEnable must not follow.
        objectActive = go->ActiveInHierarchy();
    }
    const bool want = objectActive && c->enabled_ && c->awoken_;
    if (want && !c->active_) {
        c->active_ = true;
        detail::SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
        // The first enabling queues Start by id, and startQueued_ stops a quick disable and enable
        // from queuing it twice. A component that has already started goes back to the update list
        // instead, provided OnEnable did not switch it off again.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            pendingStarts_.push_back(c->Id());
        } else if (c->started_ && c->active_ && !c->inUpdateList_ && !(c->noUpdate_ && c->noLateUpdate_)) {
            ReturnToUpdateList(c);
        }
    } else if (!want && c->active_) {
        c->active_ = false;
        detail::SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

// ---- Instantiate

GameObject* World::CloneTree(const GameObject& src, Transform* parent, std::vector<std::pair<ObjectId, ObjectId>>& map,
                             std::vector<std::pair<Component*, Component*>>& pairs) {
    // The copy is built in template space so that nothing wakes before its fields are filled in.
    GameObject* copy = NewObject(src.name_, 0);
    copy->tag_ = src.tag_;
    copy->layer_ = src.layer_;
    copy->activeSelf_ = src.activeSelf_;
    Transform* t = copy->transform_;
    const Transform* st = src.transform_;
    t->localPosition_ = st->localPosition_;
    t->localRotation_ = st->localRotation_;
    t->localScale_ = st->localScale_;
    if (parent) {
        // Linked directly rather than through SetParent, which would send callbacks to a
        // half-built tree.
        t->parent_ = parent;
        parent->children_.push_back(t);
    }
    map.emplace_back(src.Id(), copy->Id());
    map.emplace_back(st->Id(), t->Id());
    for (size_t i = 1; i < src.components_.size(); ++i) {
        Component* sc = src.components_[i].get();
        std::unique_ptr<Component> cc = sc->NewInstance();
        if (!cc) {
            Log::Error(std::string("Instantiate: cannot copy a ") + sc->TypeName());
            // With no entry in the map, references to the skipped component keep pointing at the
            // original.
            continue;
        }
        Component* raw = cc.get();
        raw->gameObject_ = copy;
        raw->enabled_ = sc->enabled_;
        raw->sequence_ = nextSequence_++;
        copy->components_.push_back(std::move(cc));
        map.emplace_back(sc->Id(), raw->Id());
        pairs.emplace_back(sc, raw);
    }
    for (const Transform* child : st->children_) CloneTree(*child->gameObject(), t, map, pairs);
    return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
    std::vector<std::pair<ObjectId, ObjectId>> map;
    std::vector<std::pair<Component*, Component*>> pairs;
    GameObject* root = CloneTree(original, nullptr, map, pairs);
    const auto remap = [&map](ObjectId id) {
        for (const auto& [from, to] : map) {
            if (from == id) return to;
        }
        return id;
    };
    // Fields are copied after the whole tree exists, because a component may refer to an object
    // cloned later. Ids outside the tree are not in the map and pass through unchanged, so the
    // copy shares those objects with the original.
    for (auto& [s, c] : pairs) FieldCloner::Copy(*s, *c, remap);
    root->name_ += "(Clone)";
    if (instantiateInWorldSpace) {
        // The root has no parent yet, so world values can be stored as local ones; SetParent below
        // then preserves them.
        const Transform* st = original.transform_;
        root->transform_->localPosition_ = st->Position();
        root->transform_->localRotation_ = st->Rotation();
        root->transform_->localScale_ = st->LossyScale();
    }
    const int scene = parent ? parent->gameObject()->scene_ : active_.handle;
    if (parent) {
        if (instantiateInWorldSpace) {
            // This already moves the clone into the parent's scene and wakes it. The awoken_ and
            // active_ flags keep the later SyncTree from repeating those callbacks.
            root->transform_->SetParent(parent, true);
        } else {
            root->transform_->parent_ = parent;
            parent->children_.push_back(root->transform_);
        }
    }
    SetSceneRecursive(root, scene);
    SyncTree(root);
    return root;
}

void World::PlaceInScene(GameObject* root, Transform* parent) {
    // Accepts only trees still in template space; one already in a scene is left where it is.
    if (!root || root->scene_ != 0) return;
    if (parent) root->transform_->SetParent(parent, false);
    SetSceneRecursive(root, parent ? parent->gameObject()->scene_ : active_.handle);
    SyncTree(root);
}

GameObject* World::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
    GameObject* root = Instantiate(original, parent, false);
    // Position and rotation are world values, so they are set after linking, when the parent can
    // be taken into account.
    root->transform_->SetPosition(position);
    root->transform_->SetRotation(rotation);
    return root;
}

// ---- destroy

void World::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0.0f) {
        // The id is stored because the object may be gone by then. A delay of 2 requested at game
        // time 10 falls due at 12.
        delayedDestroys_.push_back({object->Id(), Time::TimeAsDouble() + delaySeconds});
        return;
    }
    // Repeated requests in one frame queue the object once.
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroys_.push_back(object->Id());
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->scene_ == 0) return;
    GameObject* root = object->transform_->Root()->gameObject();
    // The whole tree moves from its root, so parent and children stay in one scene. The active
    // state does not change, so no SyncTree is needed.
    SetSceneRecursive(root, kPersistentScene);
}

void World::DisableTree(GameObject* go) {
    if (go->scene_ != 0) {
        scheduler_.StopHostedByObject(go->Id());
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->active_) {
                // Cleared before the call so that OnDisable cannot be sent twice if the callback
                // re-enters.
                c->active_ = false;
                detail::SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    Transform* t = go->transform_;
    for (size_t i = 0; i < t->children_.size(); ++i) DisableTree(t->children_[i]->gameObject());
}

void World::DestroyCallbacks(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // A component that never had Awake gets no OnDestroy.
        if (c->awoken_ && !c->destroyed_) {
            c->destroyed_ = true;
            detail::SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    Transform* t = go->transform_;
    for (size_t i = 0; i < t->children_.size(); ++i) DestroyCallbacks(t->children_[i]->gameObject());
}

void World::DeleteTree(GameObject* go) {
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* c : children) DeleteTree(c->gameObject());
    scheduler_.StopHostedByObject(go->Id());
    const size_t index = go->worldIndex_;
    assert(objects_[index].get() == go);
    // Frees the object but keeps the slot, so the other objects' indices stay valid until Compact.
    objects_[index].reset();
    needsCompaction_ = true;
}

void World::DestroyObjectNow(GameObject* go) {
    if (!go || go->deleting_) return;
    // Stops a callback that destroys the same object from starting the teardown again. The id is
    // taken now because the pointer may be stale after the callbacks.
    go->deleting_ = true;
    const ObjectId id = go->Id();
    // OnDisable runs through the whole tree before the first OnDestroy.
    DisableTree(go);
    DestroyCallbacks(go);
    if (Object::Resolve(id) != go) return;  // a callback destroyed it already
    // Only the top needs unlinking from a surviving parent; its descendants are freed along with
    // it.
    go->transform_->Detach();
    DeleteTree(go);
}

void World::DestroyComponentNow(Component* c) {
    GameObject* go = c->gameObject_;
    if (c == go->transform_) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy '" + go->name_ + "' instead");
        return;
    }
    scheduler_.StopHostedByComponent(c->Id());
    if (c->active_) {
        c->active_ = false;
        detail::SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken_ && !c->destroyed_) {
        c->destroyed_ = true;
        detail::SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    // Searched after the callbacks, since they may have added or removed components and shifted
    // positions.
    auto& comps = go->components_;
    for (auto it = comps.begin(); it != comps.end(); ++it) {
        if (it->get() == c) {
            comps.erase(it);
            break;
        }
    }
}

void World::FlushDestroys() {
    const double now = Time::TimeAsDouble();
    for (const Delayed& d : delayedDestroys_) {
        if (d.due <= now) {
            Object* o = Object::Resolve(d.id);
            // The object may have died already or been queued by a direct Destroy; both cases are
            // dropped here.
            if (o && !o->destroyPending_) {
                o->destroyPending_ = true;
                pendingDestroys_.push_back(d.id);
            }
        }
    }
    std::erase_if(delayedDestroys_, [now](const Delayed& d) { return d.due <= now; });
    // Destroys requested by OnDestroy callbacks run in the same flush.
    while (!pendingDestroys_.empty()) {
        // Callbacks append to pendingDestroys_ while the batch is walked. Swapping keeps the
        // walked vector unchanged and leaves new requests for the next pass.
        destroyBatch_.swap(pendingDestroys_);
        for (ObjectId id : destroyBatch_) {
            if (Object* o = Object::Resolve(id)) DestroyImmediate(o);
        }
        destroyBatch_.clear();
    }
}

void World::Compact() {
    if (needsCompaction_) {
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
        // With slots A, null, C, erasing moves C from 2 to 1; a stale index would make DeleteTree
        // address the wrong slot.
        for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->worldIndex_ = i;
        needsCompaction_ = false;
    }
    // Inactive components leave too (they return when enabled again): a deactivated object's
    // components would otherwise be walked every frame, each a cache miss, for as long as it
    // lives.
    std::erase_if(updateList_, [](const UpdateEntry& e) {
        // The cast relies on the update list holding component ids only.
        auto* c = static_cast<Component*>(Object::Resolve(e.id));
        if (!c) return true;
        if (c->active_ && !(c->noUpdate_ && c->noLateUpdate_)) return false;
        // Must be cleared on removal, because SyncComponent re-adds a component only when this
        // flag is false.
        c->inUpdateList_ = false;
        return true;
    });
}

}  // namespace engine
