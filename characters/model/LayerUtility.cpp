/*
 * Sets a layer on an object and recurses through its transform's children, reaching one call
 * deeper per hierarchy level.
 */
#include "characters/model/LayerUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void SetLayerRecursive(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform* t = object.transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerRecursive(*t->GetChild(i)->gameObject(), layer);
}

}  // namespace tilehop
