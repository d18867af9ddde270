#pragma once
// Owns every object, the scenes and the frame loop. A program (or a test) makes one World;
// the newest live world is the current one that the static helpers (GameObject::Create,
// engine::Instantiate, Time, Input, ...) use. Main thread only.
//
// One frame (Step):
//   1. time advance          2. input sampling (backend; the microphone's poll)
//   3. pending Start calls
//   4. Update (by UpdateOrder, then creation order)        5. routines
//   6. LateUpdate            7. render (backend)           8. end-of-frame routines
//   9. deferred and due delayed destroys                   10. a pending scene switch
//   11. present (backend)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace engine {

class Backend;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // ---- objects
    GameObject* CreateGameObject(std::string name = "GameObject");
    // An object outside every scene: a template that only serves Instantiate.
    GameObject* CreateTemplateObject(std::string name);
    // Deep clone of an object tree; the root is named "<name>(Clone)". References inside
    // the tree are remapped to the copies. With a parent, the local placement is kept
    // unless instantiateInWorldSpace.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool instantiateInWorldSpace = false);
    GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    // Destroys at the end of the frame (delay 0) or once game time has advanced by delay.
    void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now (tools and tests; never from inside the object's own callbacks).
    void DestroyImmediate(Object* object);
    // Keeps the object's root across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // Active objects of loaded scenes, in creation order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        FindObjectsOfType(out, includeInactive);
        return out;
    }
    // Calls fn(I&) on every component implementing I of every object active in a loaded
    // scene (persistent ones included), in creation order, then attachment order.
    template <class I, class F>
    void Broadcast(F&& fn);

    // Live objects (all scenes and templates).
    size_t ObjectCount() const;
    // Puts a tree built outside the scenes (template space) into the active scene, or under
    // a parent, and wakes it like a new object. Used by builders of object trees.
    void PlaceInScene(GameObject* root, Transform* parent = nullptr);
    // Templates loaded by resource path (see engine/template/Templates.h).
    std::map<std::string, Handle<GameObject>, std::less<>>& TemplateCache() { return templateCache_; }

    // ---- scenes
    SceneRegistry& Scenes() { return registry_; }
    Scene ActiveScene() const { return active_; }
    // Switch at the end of the current frame (or the next frame, outside a frame).
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Performs a requested switch now (start-up and tests, outside a frame).
    void ApplyPendingSceneLoad();
    // Fills a scene from its scene file; set by the template module (replaceable in tests).
    using SceneFileLoader = std::function<void(World&, const std::string& sceneName)>;
    void SetSceneFileLoader(SceneFileLoader loader) { sceneFileLoader_ = std::move(loader); }
    Event<Scene, LoadSceneMode> sceneLoaded;
    Event<Scene> sceneUnloaded;
    static constexpr int kPersistentScene = 1;

    // ---- frame loop
    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* GetBackend() const { return backend_; }
    void Step(double unscaledDeltaSeconds);
    bool InFrame() const { return inFrame_; }
    RoutineScheduler& Routines() { return scheduler_; }
    // -1 means the platform default.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    // Tells every awoken component of the loaded scenes that the application quits; once per
    // world (later calls do nothing). The runners send it when they stop for a quit request,
    // the game's drivers when the game ends.
    void SendApplicationQuit();
    bool ApplicationQuitSent() const { return quitSent_; }
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // ---- used by GameObject, Transform and Component
    void OnComponentAdded(Component* component);
    void OnActiveChanged(GameObject* object, bool wasActive);
    void OnEnabledChanged(Component* component);
    void OnParentChanged(GameObject* object, bool wasActive);
    int RootSiblingIndex(const GameObject* object) const;

  private:
    struct UpdateEntry {
        int order;
        uint64_t sequence;
        ObjectId id;
    };
    struct PendingLoad {
        bool requested = false;
        int buildIndex = -1;
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    struct Delayed {
        ObjectId id;
        double due;
    };

    GameObject* NewObject(std::string name, int scene);
    GameObject* CloneTree(const GameObject& source, Transform* parent, std::vector<std::pair<ObjectId, ObjectId>>& map,
                          std::vector<std::pair<Component*, Component*>>& pairs);
    void SetSceneRecursive(GameObject* object, int scene);
    void SyncTree(GameObject* object);
    void SyncComponent(Component* component);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void DisableTree(GameObject* object);
    void DestroyCallbacks(GameObject* object);
    void DeleteTree(GameObject* object);
    void RunPendingStarts();
    void RunUpdates(bool late);
    // Puts a started component back into the update list at its place in the order (it left
    // the list while inactive); an update pass under way keeps its place.
    void ReturnToUpdateList(Component* component);
    void FlushDestroys();
    void RequestLoad(int buildIndex, std::string name, std::shared_ptr<AsyncOperation> op);
    bool SwitchScene();
    void Compact();
    template <class F>
    void ForEachActiveComponent(F&& fn);

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once deleted
    bool needsCompaction_ = false;
    // Started components with an Update or LateUpdate, by order then creation; inactive ones
    // leave it at the end of the frame and return when they are enabled again, so a frame
    // never walks the components of deactivated objects.
    std::vector<UpdateEntry> updateList_;
    bool updatesRunning_ = false;
    size_t updateCursor_ = 0, updateEnd_ = 0;  // the update pass under way
    std::vector<ObjectId> pendingStarts_;
    std::vector<ObjectId> pendingDestroys_;
    std::vector<ObjectId> destroyBatch_;
    std::vector<Delayed> delayedDestroys_;
    uint64_t nextSequence_ = 1;
    RoutineScheduler scheduler_;
    SceneRegistry registry_;
    Scene active_;
    int nextSceneHandle_ = 2;
    PendingLoad pendingLoad_;
    SceneFileLoader sceneFileLoader_;
    std::map<std::string, Handle<GameObject>, std::less<>> templateCache_;
    Backend* backend_ = nullptr;
    World* previous_ = nullptr;
    int targetFrameRate_ = -1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
};

template <class F>
void World::ForEachActiveComponent(F&& fn) {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject* go = objects_[i].get();
        if (!go || go->scene_ == 0 || !go->ActiveInHierarchy()) continue;
        for (size_t k = 0; k < go->components_.size(); ++k) {
            fn(go->components_[k].get());
            if (objects_[i].get() != go) break;  // destroyed meanwhile
        }
    }
}

template <class I, class F>
void World::Broadcast(F&& fn) {
    ForEachActiveComponent([&](Component* c) {
        if (I* r = dynamic_cast<I*>(c)) fn(*r);
    });
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->scene_ == 0 || (!includeInactive && !go->ActiveInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T>
void World::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& go : objects_) {
        if (!go || go->scene_ == 0 || (!includeInactive && !go->ActiveInHierarchy())) continue;
        go->GetComponents(out);
    }
}

// Shorthands on the current world.
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool instantiateInWorldSpace = false) {
    return World::Current().Instantiate(original, parent, instantiateInWorldSpace);
}
inline GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
// Clones the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    const GameObject* src = component.gameObject();
    size_t index = 0;
    while (index < src->ComponentCount() && src->ComponentAt(index) != &component) ++index;
    GameObject* copy = World::Current().Instantiate(*src, parent);
    return copy && index < copy->ComponentCount() ? dynamic_cast<T*>(copy->ComponentAt(index)) : nullptr;
}
inline void Destroy(Object* object, float delaySeconds = 0.0f) { World::Current().Destroy(object, delaySeconds); }
inline void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
