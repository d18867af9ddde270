/*
 * Builds the editor's modules from templates while it wakes and keeps a lookup from module to
 * object. Instance serves the registered loader and searches the world only when none is
 * registered; Awake registers the loader before it makes any copy, so code run by a copy can
 * already find it.
 */
#include "editor/modules/LevelEditorLoader.h"

#include <string>

#include "core/util/Logger.h"
#include "editor/modules/CameraWindow.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

void RemoveCloneSuffix(engine::GameObject& object) {
    static const std::string kClone = "(Clone)";
    std::string name = object.Name();
    // The search starts again after each removal, so "Grid(Clone)(Clone)" becomes "Grid".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    object.SetName(name);
}

}  // namespace

LevelEditorLoader* LevelEditorLoader::Instance() {
    if (LevelEditorLoader* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorLoader* found = engine::World::Current().FindObjectOfType<LevelEditorLoader>();
    instance = found;
    return found;
}

void LevelEditorLoader::Reflect(engine::FieldVisitor& v) { v.Field("preLoadaedPrefabs", preLoadaedPrefabs); }

void LevelEditorLoader::Awake() {
    instance = this;
    for (const engine::TemplateRef& ref : preLoadaedPrefabs) {
        engine::GameObject* original = ref.Get();
        // A template that cannot be resolved is logged and skipped; the ones after it are still
        // made.
        if (original == nullptr) {
            Logger::LogError("LevelEditorLoader: no module template \"" + ref.Path() + "\"");
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(*original, transform());
        if (copy == nullptr) continue;
        RemoveCloneSuffix(*copy);
        const CameraWindow* window = copy->GetComponentInChildren<CameraWindow>(true);
        if (window == nullptr) continue;
        // try_emplace leaves an existing entry alone. The second copy stays in the scene under the
        // loader and is merely absent from the lookup.
        auto [it, added] = modules.try_emplace(window->module, copy);
        if (!added) {
            Logger::LogWarning("LevelEditorLoader: the module " + std::string(ToName(window->module)) +
                               " is already made; \"" + copy->Name() + "\" is not recorded");
        }
    }
}

void LevelEditorLoader::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

}  // namespace tilehop
