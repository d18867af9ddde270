/*
 * Turns a resource path into a new, cleanly named object: LoadTemplate finds the original, the
 * world copies it, and WithoutClone tidies the copy's name. A path without a template returns null
 * before anything is created. Both CreateInstance forms need a current world, which they use
 * without asking whether there is one.
 */
#include "core/gui/AssetUtility.h"

#include <algorithm>

#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

namespace tilehop::Varel::GuiManager {

namespace {
engine::GameObject* LoadTemplate(const std::string& assetPath) {
    // A missing resource is an answer here, not an error worth the loader's message. Templates
    // built in code and cached under a path count as resources.
    const auto& cache = engine::World::Current().TemplateCache();
    // An entry whose pointer is empty does not count as found, and the search goes on to the
    // resources.
    if (auto it = cache.find(assetPath); it != cache.end() && it->second) return it->second.Get();
    if (!engine::Resources::IsSafeResourcePath(assetPath) || !engine::Resources::Exists(assetPath)) return nullptr;
    return engine::Templates::Load(assetPath);
}
}  // namespace

std::string AssetUtility::WithoutClone(std::string name) {
    static constexpr std::string_view kClone = "(Clone)";
    // The search resumes at the place just erased, so neighbouring marks go too:
    // "Tile(Clone)(Clone)" becomes "Tile".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) {
        name.erase(at, kClone.size());
    }
    return name;
}

engine::GameObject* AssetUtility::CreateInstance(const std::string& assetPath) {
    engine::GameObject* original = LoadTemplate(assetPath);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::World::Current().Instantiate(*original);
    copy->SetName(WithoutClone(copy->Name()));
    return copy;
}

engine::GameObject* AssetUtility::CreateInstance(const std::string& assetPath, const engine::Vector3& position,
                                                 const engine::Quaternion& rotation) {
    engine::GameObject* original = LoadTemplate(assetPath);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::World::Current().Instantiate(*original, position, rotation);
    copy->SetName(WithoutClone(copy->Name()));
    return copy;
}

std::string AssetUtility::AbsoluteToRelativePath(const std::string& absolutePath) {
    // Only the data path's length is used, so the argument is expected to begin with that path.
    // The minimum keeps substr from throwing on a shorter one, which gives plain "Assets". With
    // the data path "C:/Game/Data", 12 characters are cut and "C:/Game/Data\gui\a.json" becomes
    // "Assets/gui/a.json".
    const size_t skip = std::min(engine::Application::DataPath().size(), absolutePath.size());
    std::string rest = absolutePath.substr(skip);
    std::replace(rest.begin(), rest.end(), '\\', '/');
    return "Assets" + rest;
}

}  // namespace tilehop::Varel::GuiManager
