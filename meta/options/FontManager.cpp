/*
 * Finds or creates the shared manager and maps language codes to font names by a linear search of
 * the reflected list.
 */
#include "meta/options/FontManager.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Templates.h"

namespace tilehop {

void FontManager::LanguageFont::Reflect(engine::FieldVisitor& v) {
    v.Field("languageCode", languageCode);
    v.Field("font", font);
}

void FontManager::Reflect(engine::FieldVisitor& v) {
    v.Field("fonts", fonts);
    v.Field("defaultFont", defaultFont);
}

// Without a current world it returns null and logs nothing. Failures are not cached, so the next
// call searches, loads and logs again.
FontManager* FontManager::Instance() {
    if (FontManager* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (FontManager* found = world.FindObjectOfType<FontManager>()) {
        instance = found;
        return found;
    }
    // Comes before the load so that the template's FontManager component is known when it is read.
    engine::ComponentRegistry::Ensure<FontManager>();
    engine::GameObject* source = engine::Templates::Load(kTemplateResource);
    if (source == nullptr) {
        Logger::LogError(std::string("FontManager: none in the loaded scenes and the template \"") + kTemplateResource +
                         "\" cannot be loaded");
        return nullptr;
    }
    engine::GameObject* copy = world.Instantiate(*source);
    FontManager* made = copy ? copy->GetComponent<FontManager>() : nullptr;
    if (made == nullptr) {
        Logger::LogError(std::string("FontManager: the template \"") + kTemplateResource + "\" carries no FontManager");
        // The copy is removed, or each further call would leave another one in the world.
        if (copy) world.Destroy(copy);
        return nullptr;
    }
    instance = made;
    return made;
}

// The reference points into this manager, so it is valid only until fonts or defaultFont is
// changed or the manager is destroyed.
const std::string& FontManager::GetFont(const std::string& languageCode) const {
    for (const LanguageFont& entry : fonts) {
        if (entry.languageCode == languageCode) return entry.font;
    }
    return defaultFont;
}

}  // namespace tilehop
