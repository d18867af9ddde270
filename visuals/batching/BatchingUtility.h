#pragma once
// Entry point of static mesh batching.
namespace engine {
class GameObject;
}

namespace tilehop {

class BatchingUtility {
  public:
    // StartBatching on every Batchable of the root object and its descendants that are
    // active in the hierarchy. A null root does nothing.
    static void Combine(engine::GameObject* rootObject, bool useCameraCulling);

    BatchingUtility() = delete;
};

}  // namespace tilehop
