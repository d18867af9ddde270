/*
 * Finds the language fonts in the loaded scenes and instantiates the template only when the search
 * comes back empty.
 */
#include "core/boot/ILanguageFonts.h"

#include <string>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

namespace tilehop {

ILanguageFonts* ILanguageFonts::Find(engine::World& world) {
    if (ILanguageFonts* found = world.FindObjectOfType<ILanguageFonts>()) return found;
    engine::GameObject* source = engine::Templates::Load(kTemplateResource);
    if (source == nullptr) {
        Logger::LogError(std::string("No language fonts in the loaded scenes and the template \"") + kTemplateResource +
                         "\" cannot be loaded");
        return nullptr;
    }
    engine::GameObject* copy = world.Instantiate(*source);
    // On success the copy stays in the world, so a later Find can pick it up instead of making
    // another.
    ILanguageFonts* made = copy != nullptr ? copy->GetComponent<ILanguageFonts>() : nullptr;
    if (made == nullptr) {
        Logger::LogError(std::string("The template \"") + kTemplateResource + "\" carries no language fonts");
        // A copy without the fonts is useless to the caller, and one more would be left behind by
        // each failed call.
        if (copy != nullptr) world.Destroy(copy);
    }
    return made;
}

}  // namespace tilehop
