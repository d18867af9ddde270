#pragma once
// Entry points of static mesh batching.
namespace engine {
class GameObject;
}

namespace tilehop {

class BatchingUtility {
  public:
    // StartBatching on every Batchable of the root object and its descendants that are
    // active in the hierarchy: each joins the tree of its tag in the current scene. An object
    // merged into a tree that has ended with its scene joins the current scene's tree again.
    // A null root does nothing.
    static void Combine(engine::GameObject* rootObject, bool useCameraCulling);
    // For a tree of objects kept across a scene load: every merged Batchable below the root,
    // active or not, whose tree has ended joins the current scene's tree of its tag (its
    // world-space copy taken anew, its visibility kept). Returns how many joined again.
    static int RegisterInCurrentScene(engine::GameObject* rootObject);
    // Batchable::SetVisible on every Batchable below the root, active or not.
    static void SetVisible(engine::GameObject* rootObject, bool visible);

    BatchingUtility() = delete;
};

}  // namespace tilehop
