/*
 * Serves the localisation interface from a scene object that keeps no text or language itself:
 * each call is forwarded to the platform's localisation. Ensure supplies that object to a world.
 */
#include "core/util/LocalizationManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/localization/Localization.h"

namespace tilehop {

std::string LocalizationManager::Localize(const std::string& key) const {
    return platform::Localization::Shared().Get(key);
}

std::string LocalizationManager::CurrentLanguageCode() const {
    return platform::Localization::Shared().CurrentLanguage();
}

std::optional<std::string> LocalizationManager::UpperCase(const std::string& text) const {
    return platform::Localization::ToUpper(text);
}

LocalizationManager* LocalizationManager::Ensure(engine::World& world) {
    // An existing manager is reused, so repeated calls do not add a second one while it can be
    // found.
    if (LocalizationManager* existing = world.FindObjectOfType<LocalizationManager>(true)) return existing;
    engine::GameObject* go = world.CreateGameObject(kObjectName);
    world.DontDestroyOnLoad(go);
    return go->AddComponent<LocalizationManager>();
}

}  // namespace tilehop
