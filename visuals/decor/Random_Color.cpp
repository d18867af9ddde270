/*
 * Assigns random materials once, in Awake, with a separate draw for each mesh, so several meshes
 * may share one.
 */
#include "visuals/decor/Random_Color.h"

#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void Random_Color::Awake() {
    const int count = static_cast<int>(materials.size());
    for (const auto& mesh : meshes) {
        engine::MeshRenderer* renderer = mesh.Get();
        const int index = engine::Random::Range(0, count - 1);
        // An empty list gives no valid index, so the range is tested before the element is read;
        // an empty entry counts as missing too.
        const bool hasMaterial = index >= 0 && index < count && materials[static_cast<size_t>(index)];
        if (renderer == nullptr || !hasMaterial) {
            Logger::LogError("Hiányzó material: " + gameObject()->Name());
            continue;
        }
        renderer->SetSharedMaterial(materials[static_cast<size_t>(index)].shared());
    }
}

void Random_Color::Reflect(engine::FieldVisitor& v) {
    v.Field("meshes", meshes);
    v.Field("materials", materials);
}

}  // namespace tilehop
