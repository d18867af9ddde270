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

}  // namespace tilehop
