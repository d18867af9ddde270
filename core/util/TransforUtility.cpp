/*
 * Resolves the layer name once, then walks the hierarchy depth first with the number.
 */
#include "core/util/TransforUtility.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void TransforUtility::ChangeLayersRecursively(engine::Transform* trans, std::string_view name) {
    // A null transform returns silently, without a log line.
    if (!trans) return;
    // Looked up before an object is touched, so an unknown name cannot leave the hierarchy half
    // changed.
    int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) {
        Logger::LogError("No render layer is named \"" + std::string(name) + "\"; layers left unchanged");
        return;
    }
    ApplyLayer(trans, layer);
}

void TransforUtility::ApplyLayer(engine::Transform* trans, int layer) {
    trans->gameObject()->SetLayer(layer);
    for (size_t i = 0; i < trans->ChildCount(); ++i) ApplyLayer(trans->GetChild(i), layer);
}

}  // namespace tilehop
