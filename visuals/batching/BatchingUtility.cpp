/*
 * Collects the Batchables under a root object and forwards one request to each. Combine searches
 * with the flag false, the other two with true, so hidden objects can also be registered again or
 * shown.
 */
#include "visuals/batching/BatchingUtility.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

void BatchingUtility::Combine(engine::GameObject* rootObject, bool useCameraCulling) {
    if (rootObject == nullptr) return;
    std::vector<Batchable*> batchables;
    rootObject->GetComponentsInChildren(batchables, false);
    for (Batchable* b : batchables) b->StartBatching(useCameraCulling);
}

int BatchingUtility::RegisterInCurrentScene(engine::GameObject* rootObject) {
    if (rootObject == nullptr) return 0;
    std::vector<Batchable*> batchables;
    rootObject->GetComponentsInChildren(batchables, true);
    int joined = 0;
    for (Batchable* b : batchables) {
        // RegisterInCurrentTree also returns true for an object whose tree is still live, so
        // testing Tree() first keeps such objects out of the count.
        if (b->IsBatched() && b->Tree() == nullptr && b->RegisterInCurrentTree()) ++joined;
    }
    return joined;
}

void BatchingUtility::SetVisible(engine::GameObject* rootObject, bool visible) {
    if (rootObject == nullptr) return;
    std::vector<Batchable*> batchables;
    rootObject->GetComponentsInChildren(batchables, true);
    for (Batchable* b : batchables) b->SetVisible(visible);
}

}  // namespace tilehop
